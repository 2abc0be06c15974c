# orbisk_add_test(<name> SOURCES <files...> LIBS <targets...>)
# Builds one test executable, registers it with CTest and runs it on the offscreen platform, in
# the C locale whatever the caller's, so that texts read by a test are the source's own.
function(orbisk_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_FATAL_WARNINGS=0;LC_ALL=C.UTF-8;LANGUAGE="
    TIMEOUT 120)
endfunction()
