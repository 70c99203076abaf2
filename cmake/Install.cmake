# What `make install` (cmake --install) puts where, `make uninstall`, and the Debian
# package (`make deb`, CPack). Paths follow GNUInstallDirs under CMAKE_INSTALL_PREFIX
# (/usr/local by default; the package uses /usr), and DESTDIR stages them for packagers.
include(GNUInstallDirs)

set(VELMORA_APP_ID com.brenholt.VelmoraPdfManager)
set(VELMORA_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(VELMORA_DATA_FOLDER ${CMAKE_INSTALL_DATADIR}/velmora-pdf-manager)
set(VELMORA_DOC_FOLDER ${CMAKE_INSTALL_DATADIR}/doc/velmora-pdf-manager)

# The program finds its help page from where it runs: beside it in the build folder,
# under the data folder relative to its own when installed, so the tree can move.
file(RELATIVE_PATH VELMORA_HELP_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/velmora-pdf-manager")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/app/ui/MainFrameCommands.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS VELMORA_HELP_FROM_PROGRAM="${VELMORA_HELP_FROM_PROGRAM}")

# Manual pages and the changelog go compressed, without a time stamp, so that the same
# sources give the same bytes.
set(VELMORA_COMPRESSED)
foreach(source man/velmora-pdf-manager.1 man/velmora-file-action.1 changelog)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${VELMORA_PACKAGING}/${source} ${compressed}
    DEPENDS ${VELMORA_PACKAGING}/${source} VERBATIM)
  list(APPEND VELMORA_COMPRESSED ${compressed})
endforeach()
add_custom_target(velmora_packaging_files ALL DEPENDS ${VELMORA_COMPRESSED})

install(TARGETS velmora-pdf-manager velmora-file-action RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${VELMORA_HELP_PAGE}" DESTINATION ${VELMORA_DATA_FOLDER})
install(FILES ${VELMORA_PACKAGING}/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELMORA_PACKAGING}/${VELMORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The PNG icons are the SVG rendered at each size (rsvg-convert -w N -h N), committed.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${VELMORA_PACKAGING}/icons/hicolor/${size}x${size}/${VELMORA_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${VELMORA_PACKAGING}/icons/${VELMORA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/packaging/velmora-pdf-manager.1.gz ${CMAKE_BINARY_DIR}/packaging/velmora-file-action.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VELMORA_PACKAGING}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${VELMORA_DOC_FOLDER})

# `make uninstall`: removes the files the last install listed, and the program's own
# folders once empty; folders shared with other programs stay.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  VERBATIM)

# ---------------------------------------------------------------- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora-pdf-manager)
set(CPACK_PACKAGE_VENDOR "Brenholt Software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Brenholt Software <packages@brenholt.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn images into PDF files, and merge, split and edit PDF files")
# Extended description lines stay under 80 characters, as Debian's tools show them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Velmora PDF Manager builds PDF files from JPEG, JPEG 2000, TIFF, BMP, PNG and"
  "GIF images and from other PDF files, one per file or all in one, with page"
  "size, several pages per sheet, rotation, headers, footers, watermarks and"
  "security. It merges and splits PDF files and extracts or removes pages, in a"
  "window that shows folders and files side by side, and builds PDF files from"
  "the context menu of GNOME Files, Dolphin, Thunar and Nemo.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs need are read from the programs themselves; the fonts they
# draw with come from the list scripts/install-deps installs them from.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(VELMORA_FONT_PACKAGES_FILE ${VELMORA_PACKAGING}/font-packages)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VELMORA_FONT_PACKAGES_FILE})
file(STRINGS ${VELMORA_FONT_PACKAGES_FILE} VELMORA_FONT_PACKAGES REGEX "^[a-z0-9]")
list(JOIN VELMORA_FONT_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# ---------------------------------------------------------------- tests of the above
if(NOT VELMORA_TESTS)
  add_test(NAME install_tree
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check-install-tree ${CMAKE_BINARY_DIR}
                   ${PROJECT_SOURCE_DIR}/tests/install/installed-files.txt)
  set_tests_properties(install_tree PROPERTIES TIMEOUT 300 RESOURCE_LOCK velmora_install_manifest)
  add_test(NAME install_debian_package
           COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check-debian-package ${CMAKE_BINARY_DIR}
                   ${PROJECT_SOURCE_DIR}/tests/install/installed-files.txt ${VELMORA_FONT_PACKAGES_FILE})
  # The longest test: started first (ctest runs the costliest first).
  set_tests_properties(install_debian_package PROPERTIES TIMEOUT 600 RESOURCE_LOCK velmora_install_manifest COST 60)
endif()
