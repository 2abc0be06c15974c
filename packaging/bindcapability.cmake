# Run at install time for TAVELIN_BIND_PROGRAM: sets the file capability cap_net_bind_service,
# so that ordinary users can host on port 600. Staged installs (DESTDIR, packages) are left alone.
if(NOT "$ENV{DESTDIR}" STREQUAL "" OR CPACK_TOPLEVEL_DIRECTORY)
  return()
endif()
find_program(TAVELIN_SETCAP setcap PATHS /usr/sbin /sbin)
if(TAVELIN_SETCAP)
  execute_process(COMMAND ${TAVELIN_SETCAP} cap_net_bind_service=+ep ${TAVELIN_BIND_PROGRAM}
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT TAVELIN_SETCAP OR failed)
  message(STATUS "Not set: cap_net_bind_service on ${TAVELIN_BIND_PROGRAM} (needs setcap, "
    "administrator rights and extended attributes); without it ordinary users host on a port from 1024 up")
else()
  message(STATUS "Set: cap_net_bind_service on ${TAVELIN_BIND_PROGRAM}")
endif()
