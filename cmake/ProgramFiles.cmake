# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers

# add_program_files(<program> [FORMS <library>] SUMMARY <one line>)
#
# Everything that makes the executable <program> an installed desktop
# program, with its name and version taken from the target and project():
# - with FORMS, Program() for the toolkit (name, version, desktop id, the
#   --help line), compiled into <library> so that every executable built
#   from the program's main.cpp has it (a program not on the toolkit, as the
#   teacher's window, has none);
# - its icon, drawn by icongen at build time: the PNGs up to 128 px are
#   embedded as the window icon under ":/icon/<size>/<id>.png", and all of
#   them go to the hicolor theme with the SVG;
# - the desktop entry, AppStream metainfo and manual pages (English and
#   Russian, gzip -9n) from data/, and the install rules of all of it.
function(add_program_files program)
  cmake_parse_arguments(ARG "" "FORMS;SUMMARY" "" ${ARGN})
  set(PROGRAM "${program}")
  set(PROGRAM_ID "${SCHOOLTESTS_ID_PREFIX}.${program}")
  set(PROGRAM_SUMMARY "${ARG_SUMMARY}")
  set(data "${PROJECT_SOURCE_DIR}/data")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/data")

  if(ARG_FORMS)
    configure_file("${PROJECT_SOURCE_DIR}/toolkit/program_info.cpp.in" "${out}/program_info.cpp" @ONLY)
    target_sources(${ARG_FORMS} PRIVATE "${out}/program_info.cpp")
  endif()

  set(icon_sizes 16 32 48 64 128 256)
  set(window_icon_sizes 16 32 48 64 128)
  set(icons "${out}/icons")
  set(pngs "")
  set(window_pngs "")
  foreach(size IN LISTS icon_sizes)
    list(APPEND pngs "${icons}/${size}/${PROGRAM_ID}.png")
    if(size IN_LIST window_icon_sizes)
      list(APPEND window_pngs "${icons}/${size}/${PROGRAM_ID}.png")
    endif()
  endforeach()
  add_custom_command(
    OUTPUT "${icons}/${PROGRAM_ID}.svg" ${pngs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:icongen> ${program} "${icons}" ${PROGRAM_ID} ${icon_sizes}
    DEPENDS icongen
    COMMENT "Drawing the icon of ${program}"
    VERBATIM)
  qt_add_resources(${program} "${program}_icon" PREFIX /icon BASE "${icons}" FILES ${window_pngs})

  configure_file("${data}/${program}.desktop.in" "${out}/${PROGRAM_ID}.desktop" @ONLY)
  configure_file("${data}/${program}.metainfo.xml.in" "${out}/${PROGRAM_ID}.metainfo.xml" @ONLY)
  set(manuals "")
  foreach(lang en ru)
    set(page "${out}/man/${lang}/${program}.1")
    configure_file("${data}/${program}.${lang}.1.in" "${page}" @ONLY)
    add_custom_command(
      OUTPUT "${page}.gz"
      COMMAND gzip -9nkf "${page}"
      DEPENDS "${page}"
      COMMENT "Compressing the ${lang} manual page of ${program}"
      VERBATIM)
    list(APPEND manuals "${page}.gz")
  endforeach()
  add_custom_target(${program}_files ALL DEPENDS "${icons}/${PROGRAM_ID}.svg" ${pngs} ${manuals})

  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES "${out}/${PROGRAM_ID}.desktop" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES "${out}/${PROGRAM_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES "${icons}/${PROGRAM_ID}.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size IN LISTS icon_sizes)
    install(FILES "${icons}/${size}/${PROGRAM_ID}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES "${out}/man/en/${program}.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES "${out}/man/ru/${program}.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)

  if(BUILD_TESTING)
    set(validate sh "${PROJECT_SOURCE_DIR}/tests/package/validate_desktop_files.sh")
    add_project_check(${program}_desktop_entry COMMAND ${validate} "${out}/${PROGRAM_ID}.desktop")
    add_project_check(${program}_metainfo COMMAND ${validate} "${out}/${PROGRAM_ID}.metainfo.xml")
  endif()
endfunction()
