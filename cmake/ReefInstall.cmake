# `cmake --install`: the program, its libraries (found through a relative run path), the assets
# under share/reefstrike, the desktop entry, icons, AppStream metadata and a man page made from
# `--help`. `tools/package` turns the same tree into a .deb.
include(GNUInstallDirs)

set(REEF_LIB_DIR ${CMAKE_INSTALL_LIBDIR}/reefstrike)
set(CMAKE_INSTALL_RPATH "$ORIGIN;$ORIGIN/../${REEF_LIB_DIR}")

function(reef_install_game program)
  if(EMSCRIPTEN)
    return()  # the web build is a page, not an installed program
  endif()
  get_property(areas GLOBAL PROPERTY REEF_AREAS)
  set_target_properties(${program} ${areas} PROPERTIES INSTALL_RPATH "${CMAKE_INSTALL_RPATH}")
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS ${areas} LIBRARY DESTINATION ${REEF_LIB_DIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets DESTINATION ${CMAKE_INSTALL_DATADIR}/reefstrike)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/reefstrike)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/reefstrike.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/org.reefstrike.reefstrike.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/reefstrike-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME reefstrike.png)
  endforeach()
  set(man ${CMAKE_CURRENT_BINARY_DIR}/reefstrike.6)
  add_custom_command(OUTPUT ${man}
    COMMAND sh -c "ASAN_OPTIONS=detect_leaks=0 '$<TARGET_FILE:${program}>' --help | '${PROJECT_SOURCE_DIR}/tools/make-manpage' > '${man}'"
    DEPENDS ${program} ${PROJECT_SOURCE_DIR}/tools/make-manpage
    COMMENT "Writing the man page from --help" VERBATIM)
  add_custom_target(reefstrike_manpage ALL DEPENDS ${man})
  install(FILES ${man} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endfunction()

set(CPACK_PACKAGE_NAME reefstrike)
set(CPACK_PACKAGE_VENDOR "The Reef Strike developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Underwater first-person shooter of missions and waves")
set(CPACK_PACKAGE_CONTACT "The Reef Strike developers <developers@reefstrike.invalid>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
