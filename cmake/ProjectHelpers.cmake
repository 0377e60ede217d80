# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers

# Every test is registered through one of the functions below. A test may
# run this long before ctest stops it, unless it names a time of its own.
# Under the sanitizers every limit, the test's own too, is three times as
# long: the programs run two to three times slower there.
set(SCHOOLTESTS_TEST_TIMEOUT 300)
if(SCHOOLTESTS_SANITIZERS)
  set(SCHOOLTESTS_TIMEOUT_SCALE 3)
else()
  set(SCHOOLTESTS_TIMEOUT_SCALE 1)
endif()

# project_test_timeout(NAME SECONDS): ctest's limit for a test, scaled for
# the build.
function(project_test_timeout name seconds)
  math(EXPR scaled "${seconds} * ${SCHOOLTESTS_TIMEOUT_SCALE}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${scaled})
endfunction()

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
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    project_test_timeout(${name} ${SCHOOLTESTS_TEST_TIMEOUT})
    return()
  endif()
  foreach(locale IN LISTS ARG_LOCALES)
    add_test(NAME ${name}:${locale} COMMAND ${name})
    # LANGUAGE would override the locale's language for Qt's catalogues.
    set_tests_properties(${name}:${locale} PROPERTIES
      ENVIRONMENT "${environment};LANG=${locale};LC_ALL=${locale}"
      ENVIRONMENT_MODIFICATION "LANGUAGE=unset:")
    project_test_timeout(${name}:${locale} ${SCHOOLTESTS_TEST_TIMEOUT})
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
#                          [ENVIRONMENT VAR=value ...] [NOT_UNDER_SANITIZERS reason])
# A test that drives whole programs on a virtual X11 desktop of its own:
# screen, window manager, and session and accessibility buses
# (tests/accessibility/run_atspi.sh), or with WITHOUT_BUSES the screen and
# window manager alone, as a bare X session has them
# (tests/toolkit/run_x11.sh). Such tests run one at a time (a lock of their
# own, so that a test without a display may run beside one) and are labelled
# display. Their environment is QT_SCALE_FACTOR=1 and PYTHONDONTWRITEBYTECODE=1
# (the runners' Python modules leave no byte code in the source tree), or
# what ENVIRONMENT gives instead. One that a sanitizer build can only slow
# down, as its checks lie outside the program, names why and is shown there
# as disabled.
function(add_project_desktop_test name)
  cmake_parse_arguments(ARG "WITHOUT_BUSES" "TIMEOUT;NOT_UNDER_SANITIZERS" "COMMAND;ENVIRONMENT" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${SCHOOLTESTS_TEST_TIMEOUT})
  endif()
  if(NOT ARG_ENVIRONMENT)
    set(ARG_ENVIRONMENT QT_SCALE_FACTOR=1 PYTHONDONTWRITEBYTECODE=1)
  endif()
  if(ARG_WITHOUT_BUSES)
    set(runner ${PROJECT_SOURCE_DIR}/tests/toolkit/run_x11.sh)
  else()
    set(runner ${PROJECT_SOURCE_DIR}/tests/accessibility/run_atspi.sh)
  endif()
  add_test(NAME ${name} COMMAND ${runner} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${ARG_ENVIRONMENT}"
    RESOURCE_LOCK display
    LABELS display)
  project_test_timeout(${name} ${ARG_TIMEOUT})
  if(ARG_NOT_UNDER_SANITIZERS AND SCHOOLTESTS_SANITIZERS)
    message(STATUS "${name} is disabled under the sanitizers: ${ARG_NOT_UNDER_SANITIZERS}")
    set_tests_properties(${name} PROPERTIES DISABLED TRUE)
  endif()
endfunction()

# add_project_check(NAME COMMAND ... [LABELS ...] [TIMEOUT seconds])
# A check that runs a command of its own rather than a test executable: a
# validator over built files, or a look at the source tree (those are
# labelled repository, and the package build, which has no git tree, leaves
# them out).
function(add_project_check name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${SCHOOLTESTS_TEST_TIMEOUT})
  endif()
  add_test(NAME ${name} COMMAND ${ARG_COMMAND})
  project_test_timeout(${name} ${ARG_TIMEOUT})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
