# Installs like a distribution's game: the program and its save tool in bin/, data under
# share/blockshot, the desktop entry, icons, AppStream metainfo and a section-6 man page; and
# `cpack -G DEB` turns the same layout into a Debian package.
set(BLOCKSHOT_APP_ID org.blockshot.Blockshot)

install(TARGETS blockshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS $<TARGET_FILE:savetool> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME blockshot-savetool)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${BLOCKSHOT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${BLOCKSHOT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/blockshot.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/blockshot RENAME copyright)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blockshot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait arcade shooter: blast the falling rows of numbered blocks")
set(CPACK_PACKAGE_DESCRIPTION "Your ship follows the mouse along the bottom of the field and fires upward at rows of numbered blocks sliding down. Every hit scores; pickups give power-ups and new ships; the banked score buys upgrades.")
set(CPACK_PACKAGE_CONTACT "Blockshot developers <dev@blockshot.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
