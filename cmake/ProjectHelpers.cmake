# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers

# add_project_test(NAME SOURCES ... [LIBS ...] [LOCALES ...])
# One Qt Test executable per class or window, run headless by ctest. With
# LOCALES it runs once under each of them (NAME:<locale>), for what Qt reads
# from the system locale.
function(add_project_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LOCALES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS} schooltests_warnings)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/common)
  set(environment "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1")
  if(NOT ARG_LOCALES)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 300)
    return()
  endif()
  foreach(locale IN LISTS ARG_LOCALES)
    add_test(NAME ${name}:${locale} COMMAND ${name})
    # LANGUAGE would override the locale's language for Qt's catalogues.
    set_tests_properties(${name}:${locale} PROPERTIES
      ENVIRONMENT "${environment};LANG=${locale};LC_ALL=${locale}"
      ENVIRONMENT_MODIFICATION "LANGUAGE=unset:"
      TIMEOUT 300)
  endforeach()
endfunction()

# add_project_benchmark(NAME SOURCES ... [LIBS ...])
# Built only with SCHOOLTESTS_BENCHMARKS=ON; labelled so that a plain ctest
# run can leave it out with -LE benchmark.
function(add_project_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ARGS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} schooltests_warnings)
  add_test(NAME ${name} COMMAND ${name} ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    LABELS benchmark RUN_SERIAL TRUE)
endfunction()

# add_project_desktop_test(NAME COMMAND ... [WITHOUT_BUSES] [TIMEOUT seconds]
#                          [NOT_UNDER_SANITIZERS reason])
# A test that drives whole programs on a virtual X11 desktop of its own:
# screen, window manager, and session and accessibility buses
# (tests/accessibility/run_atspi.sh), or with WITHOUT_BUSES the screen and
# window manager alone, as a bare X session has them
# (tests/toolkit/run_x11.sh). Such tests run one at a time and are labelled
# display. One that a sanitizer build can only slow down, as its checks lie
# outside the program, names why and is shown there as disabled.
function(add_project_desktop_test name)
  cmake_parse_arguments(ARG "WITHOUT_BUSES" "TIMEOUT;NOT_UNDER_SANITIZERS" "COMMAND" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(ARG_WITHOUT_BUSES)
    set(runner ${PROJECT_SOURCE_DIR}/tests/toolkit/run_x11.sh)
  else()
    set(runner ${PROJECT_SOURCE_DIR}/tests/accessibility/run_atspi.sh)
  endif()
  add_test(NAME ${name} COMMAND ${runner} ${ARG_COMMAND})
  # The runners' Python modules leave no byte code in the source tree.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_SCALE_FACTOR=1;PYTHONDONTWRITEBYTECODE=1"
    TIMEOUT ${ARG_TIMEOUT}
    RUN_SERIAL TRUE
    LABELS display)
  if(ARG_NOT_UNDER_SANITIZERS AND CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    message(STATUS "${name} is disabled under the sanitizers: ${ARG_NOT_UNDER_SANITIZERS}")
    set_tests_properties(${name} PROPERTIES DISABLED TRUE)
  endif()
endfunction()
