# orbisk_add_test(<name> SOURCES <files...> LIBS <targets...>)
# Builds one test executable, registers it with CTest and runs it on the offscreen platform, in
# the C locale whatever the caller's, so that texts read by a test are the source's own, with a
# configuration and state of its own (the host's key, the pinned hosts), not the user's.
function(orbisk_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FATAL_WARNINGS=0;LC_ALL=C.UTF-8;LANGUAGE=;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.home/config;XDG_STATE_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.home/state"
    TIMEOUT 120)
endfunction()
