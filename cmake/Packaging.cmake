# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers

# The Debian package of both programs, made by CPack from an installed tree:
#   cmake --workflow --preset deb      (configure, build and package "release")
# Its name is the project's, its version project()'s; the run-time
# dependencies are read from the binaries by dpkg-shlibdeps, plus the face
# the layouts are measured in; qt6-wayland lets the programs run natively in
# a Wayland session.

execute_process(
  COMMAND date --utc --rfc-email --date "${SCHOOLTESTS_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE SCHOOLTESTS_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(doc_dir "${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME}")
set(doc_out "${PROJECT_BINARY_DIR}/doc")
configure_file(data/copyright.in "${doc_out}/copyright" @ONLY)
configure_file(data/changelog.in "${doc_out}/changelog" @ONLY)
# Debian wants the changelog compressed, reproducibly (no name or time stamp).
add_custom_command(
  OUTPUT "${doc_out}/changelog.gz"
  COMMAND gzip -9nkf "${doc_out}/changelog"
  DEPENDS "${doc_out}/changelog"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(package_doc ALL DEPENDS "${doc_out}/changelog.gz")
install(FILES "${doc_out}/copyright" "${doc_out}/changelog.gz" DESTINATION "${doc_dir}")

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "${SCHOOLTESTS_AUTHORS}")
set(CPACK_PACKAGE_CONTACT "${SCHOOLTESTS_AUTHORS} <${SCHOOLTESTS_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school tests in informatics: algorithms and logic (Russian)")
set(CPACK_PACKAGE_DESCRIPTION [=[
Two small desktop programs that each give one fixed school test in
informatics, in Russian, to one pupil at one computer, window after
window, and end on a result window with the number of right answers and
the questions answered wrongly:
 - algotest: algorithms and Pascal programming, 14 questions;
 - logictest: the fundamentals of logic, 23 questions.
Where the school turns it on, they keep a journal of the results, which
schooltests-report turns into tables, CSV and an HTML page.
]=])
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
