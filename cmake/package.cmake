# Installing and packaging: where an installation puts everything, the
# desktop's menu entry, icon and AppStream data, the manual pages, and the
# Debian package (`cmake --build build --target package`, or `cpack -G DEB`
# in the build folder).

# The date of the release that project() names; set it anew with the version.
set(ORVELANT_RELEASE_DATE 2026-12-24)
set(ORVELANT_APP_ID de.orvelant.orvelant)
set(ORVELANT_SCREENSHOT_URL "https://orvelant.example/docs/main-screen.png" CACHE STRING
  "Where the README's picture docs/main-screen.png is published, for the AppStream data")
set(ORVELANT_MAINTAINER "Das ORVELANT developers <maintainers@orvelant.example>" CACHE STRING
  "The maintainer of the Debian package")

# The layout, the same under every prefix: the launcher among the games on the
# PATH; the menu program (with its two other names, the viewer and the game)
# in a folder of its own, since only the launcher and the hand-over
# start it; the data in share/orvelant, which the launcher finds as
# ../share/orvelant from its own folder. All of it relative, so an unpacked
# package runs from wherever it lies.
set(ORVELANT_INSTALL_LAUNCHERDIR games)
set(ORVELANT_INSTALL_PROGRAMSDIR ${CMAKE_INSTALL_LIBEXECDIR}/orvelant)
set(ORVELANT_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/orvelant)
foreach(dir ORVELANT_INSTALL_PROGRAMSDIR ORVELANT_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} (${${dir}}) must be relative to the prefix, so the installation stays relocatable")
  endif()
endforeach()
file(RELATIVE_PATH programs_from_launcher /prefix/${ORVELANT_INSTALL_LAUNCHERDIR} /prefix/${ORVELANT_INSTALL_PROGRAMSDIR})
file(RELATIVE_PATH data_from_launcher /prefix/${ORVELANT_INSTALL_LAUNCHERDIR} /prefix/${ORVELANT_INSTALL_DATADIR})
if(NOT data_from_launcher STREQUAL "../share/orvelant")
  message(FATAL_ERROR "The launcher looks for its data in ../share/orvelant, not ${data_from_launcher}")
endif()
target_compile_definitions(galpenix PRIVATE
  ORVELANT_VERSION="${PROJECT_VERSION}" ORVELANT_PROGRAMS_FROM_LAUNCHER="${programs_from_launcher}")

install(TARGETS galpenix RUNTIME DESTINATION ${ORVELANT_INSTALL_LAUNCHERDIR})
install(TARGETS lumaro RUNTIME DESTINATION ${ORVELANT_INSTALL_PROGRAMSDIR})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/pelix ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tombel
  DESTINATION ${ORVELANT_INSTALL_PROGRAMSDIR})

# The icon in every size of the desktop's icon theme, drawn by tools/make_icon.
set(ORVELANT_ICON_DIR ${CMAKE_BINARY_DIR}/share/icons/hicolor)
set(icon_sizes 16 32 48 64 128 256)
set(icon_files)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${ORVELANT_ICON_DIR}/${size}x${size}/apps/orvelant.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND make_icon ${ORVELANT_ICON_DIR} ${icon_sizes}
  DEPENDS make_icon
  COMMENT "Drawing the icon")
add_custom_target(icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${ORVELANT_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The desktop entry, the AppStream data, the manual pages and the package's
# documents, with the version and the release date filled in.
set(package_source ${CMAKE_SOURCE_DIR}/package)
set(package_build ${CMAKE_BINARY_DIR}/package)
# The paths the manual pages name are those of the package.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(ORVELANT_MAN_LAUNCHER_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${ORVELANT_INSTALL_LAUNCHERDIR})
set(ORVELANT_MAN_PROGRAMS_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${ORVELANT_INSTALL_PROGRAMSDIR})
set(ORVELANT_MAN_DATA_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${ORVELANT_INSTALL_DATADIR})
set(ORVELANT_MAN_DOC_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/doc/orvelant)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVELANT_MAINTAINER}")
execute_process(COMMAND date -u -R -d "${ORVELANT_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE ORVELANT_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

install(FILES ${package_source}/orvelant.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${package_source}/metainfo.xml.in ${package_build}/${ORVELANT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${package_build}/${ORVELANT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog go in compressed, as Debian keeps them
# (gzip -n: no name or time stamp inside, so a rebuild gives the same bytes).
find_program(ORVELANT_GZIP gzip REQUIRED)
function(add_compressed source output)
  configure_file(${source} ${output} @ONLY)
  add_custom_command(OUTPUT ${output}.gz
    COMMAND ${ORVELANT_GZIP} -9 -n -k -f ${output}
    DEPENDS ${output}
    COMMENT "Compressing ${output}")
  set_property(GLOBAL APPEND PROPERTY ORVELANT_COMPRESSED ${output}.gz)
endfunction()
# The manual pages in English and, beside them, in German.
foreach(page galpenix lumaro pelix tombel)
  add_compressed(${package_source}/man/${page}.6.in ${package_build}/man/${page}.6)
  install(FILES ${package_build}/man/${page}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  add_compressed(${package_source}/man/de/${page}.6.in ${package_build}/man/de/${page}.6)
  install(FILES ${package_build}/man/de/${page}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man6)
endforeach()
add_compressed(${package_source}/changelog.in ${package_build}/changelog)
get_property(compressed GLOBAL PROPERTY ORVELANT_COMPRESSED)
add_custom_target(package_documents ALL DEPENDS ${compressed})
# The guide for teachers stays plain text, to be opened as it is.
install(FILES ${package_build}/changelog.gz ${package_source}/copyright ${CMAKE_SOURCE_DIR}/docs/Lehrkraefte.md
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvelant)
# What lintian reports that is so on purpose, each with the reason.
install(FILES ${package_source}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME orvelant)

# The Debian package: orvelant_<version>_amd64.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvelant)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Stripped as dh_strip does, which CPACK_STRIP_FILES does only in part.
set(CPACK_ORVELANT_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/strip_programs.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "educational presentation about Estonia, Latvia and Lithuania")
# CPack puts the summary in front of the description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Das ORVELANT introduces the three Baltic states in German: an animated map
with a folk song, the flags, a fact sheet and an outline map of each country,
texts on their history to read in colour and to print, and after the first
chapter a time-line game: six of the chapter's events, each to be placed on
its time ruler; four placed right open the second chapter.

It runs on an emulated PC screen of 320x200 pixels in 16 colours, with the
PC character set, speaker and keyboard. Start it with galpenix or from the
desktop's menu (Education).")
include(CPack)

if(ORVELANT_TESTS)
  # The window shows the icon that the desktop gets.
  add_test(NAME window_icon_is_the_drawn_icon COMMAND make_icon --check-window-icon)
  set_tests_properties(window_icon_is_the_drawn_icon PROPERTIES TIMEOUT 60)
  # What galpenix --version is to print.
  target_compile_definitions(program_tests PRIVATE ORVELANT_VERSION="${PROJECT_VERSION}")
endif()
