# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers

# debian/changelog is where releases are written down. From it come:
# - SCHOOLTESTS_RELEASE_DATE (YYYY-MM-DD) and SCHOOLTESTS_RELEASE_YEAR, of the
#   newest entry, for the manual pages and --version;
# - SCHOOLTESTS_RELEASES, the <release> elements of the AppStream metadata,
#   newest first, each with the entry's items as a list.
# The newest entry's upstream version must be project()'s.

# Escaped for XML as a whole, with ";" held back, so that a line is one
# element of the list of lines whatever it holds.
file(READ "${PROJECT_SOURCE_DIR}/debian/changelog" changelog)
string(REPLACE "&" "&amp;" changelog "${changelog}")
string(REPLACE "<" "&lt;" changelog "${changelog}")
string(REPLACE ">" "&gt;" changelog "${changelog}")
string(REPLACE ";" "<semicolon>" changelog "${changelog}")
string(REPLACE "\n" ";" changelog_lines "${changelog}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/debian/changelog")

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(SCHOOLTESTS_RELEASES "")
set(entry_version "")
set(items "")
set(item "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\)")
    # Upstream version: without the epoch and the Debian revision.
    string(REGEX REPLACE "^[0-9]+:" "" entry_version "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "-[^-]*$" "" entry_version "${entry_version}")
    set(items "")
    set(item "")
  elseif(line MATCHES "^  \\* (.*)$")
    if(item)
      list(APPEND items "${item}")
    endif()
    set(item "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^    +(.*)$" AND item)
    string(APPEND item " ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], +([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    if(item)
      list(APPEND items "${item}")
    endif()
    list(FIND months "${CMAKE_MATCH_2}" month)
    math(EXPR month "${month} + 1")
    string(LENGTH "${CMAKE_MATCH_1}" day_digits)
    set(day "${CMAKE_MATCH_1}")
    if(day_digits EQUAL 1)
      set(day "0${day}")
    endif()
    if(month LESS 10)
      set(month "0${month}")
    endif()
    set(date "${CMAKE_MATCH_3}-${month}-${day}")
    if(NOT SCHOOLTESTS_RELEASE_DATE)
      if(NOT entry_version STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "debian/changelog is at ${entry_version}, project() at ${PROJECT_VERSION}")
      endif()
      set(SCHOOLTESTS_RELEASE_DATE "${date}")
    endif()
    string(APPEND SCHOOLTESTS_RELEASES
      "    <release version=\"${entry_version}\" date=\"${date}\">\n      <description>\n        <ul>\n")
    foreach(text IN LISTS items)
      string(REPLACE "<semicolon>" ";" text "${text}")
      string(APPEND SCHOOLTESTS_RELEASES "          <li>${text}</li>\n")
    endforeach()
    string(APPEND SCHOOLTESTS_RELEASES "        </ul>\n      </description>\n    </release>\n")
    set(items "")
    set(item "")
  endif()
endforeach()
if(NOT SCHOOLTESTS_RELEASE_DATE)
  message(FATAL_ERROR "debian/changelog has no complete entry")
endif()
string(SUBSTRING "${SCHOOLTESTS_RELEASE_DATE}" 0 4 SCHOOLTESTS_RELEASE_YEAR)
