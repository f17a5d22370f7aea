# Installs like a distribution's game: the program and its save tool in games/ (see
# BLOCKSHOT_INSTALL_BINDIR), data under share/blockshot, the desktop entry, icons, AppStream
# metainfo, compressed section-6 man pages, the changelog and a machine-readable copyright;
# and `cpack -G DEB` turns the same layout into a Debian package.
set(BLOCKSHOT_APP_ID org.blockshot.blockshot)
set(BLOCKSHOT_DIST ${CMAKE_CURRENT_LIST_DIR})
set(BLOCKSHOT_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/blockshot)

install(TARGETS blockshot RUNTIME DESTINATION ${BLOCKSHOT_INSTALL_BINDIR})
# As a target, so an install with --strip (and the package) strips it; renamed in place, since
# the build tree's tests and scripts know it as savetool.
install(TARGETS savetool RUNTIME DESTINATION ${BLOCKSHOT_INSTALL_BINDIR})
install(CODE "
  set(games \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${BLOCKSHOT_INSTALL_BINDIR}\")
  file(RENAME \"\${games}/savetool\" \"\${games}/blockshot-savetool\")
  list(TRANSFORM CMAKE_INSTALL_MANIFEST_FILES REPLACE \"/savetool\$\" \"/blockshot-savetool\")")
install(FILES ${BLOCKSHOT_DIST}/${BLOCKSHOT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BLOCKSHOT_DIST}/${BLOCKSHOT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BLOCKSHOT_DIST}/copyright DESTINATION ${BLOCKSHOT_DOC_DIR})

# Man pages and the changelog go compressed, with no name or time in the gzip header, so
# two builds of the same sources give the same package.
set(BLOCKSHOT_COMPRESSED ${CMAKE_BINARY_DIR}/dist)
set(compressed "")
foreach(source blockshot.6 blockshot-savetool.6 blockshot-server.6 changelog)
  add_custom_command(OUTPUT ${BLOCKSHOT_COMPRESSED}/${source}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BLOCKSHOT_COMPRESSED}
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${BLOCKSHOT_DIST}/${source} ${BLOCKSHOT_COMPRESSED}/${source}.gz
    DEPENDS ${BLOCKSHOT_DIST}/${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  list(APPEND compressed ${BLOCKSHOT_COMPRESSED}/${source}.gz)
endforeach()
add_custom_target(dist_compressed ALL DEPENDS ${compressed})
install(FILES ${BLOCKSHOT_COMPRESSED}/blockshot.6.gz ${BLOCKSHOT_COMPRESSED}/blockshot-savetool.6.gz
              ${BLOCKSHOT_COMPRESSED}/blockshot-server.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${BLOCKSHOT_COMPRESSED}/changelog.gz DESTINATION ${BLOCKSHOT_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blockshot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait arcade shooter: blast the falling rows of numbered blocks")
# After the summary, one line of the control file each: 79 columns at most, as CPack
# indents them by one.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Your ship follows the mouse along the bottom of a phone-shaped field and fires"
  "upward at rows of numbered blocks sliding down. Every hit takes points off a"
  "block and adds them to your score; a star block takes its whole row with it."
  "Pickups give twelve-second power-ups, a three-shot fan and new ships; when a"
  "block lands on the ship the run's score is banked, to buy upgrades of attack,"
  "speed and critical hits or to unlock ships and shots."
  "."
  "Plays with the mouse, the keyboard or a game controller, in a window or"
  "fullscreen; progress is saved as you go.")
set(CPACK_PACKAGE_CONTACT "Blockshot developers <dev@blockshot.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
