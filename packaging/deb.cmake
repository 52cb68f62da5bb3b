# The Debian package, built by CPack from this build's own install rules:
#   cpack --config CPackConfig.cmake -G DEB      (or: make deb)
# It holds the stripped program, the assets without the bundled fonts (the system's
# fonts-quicksand has the same files), the desktop files, a manual page, the copyright file
# and the changelog. Its library dependencies are worked out by dpkg-shlibdeps.

set(PINTALO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/pintalo)
set(PINTALO_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PINTALO_PACKAGING_OUT})

# The changelog and the manual page, compressed without names or times so that two builds
# make the same bytes.
find_program(PINTALO_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${PINTALO_PACKAGING_OUT}/changelog.gz
  COMMAND ${PINTALO_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${PINTALO_PACKAGING_OUT}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_command(
  OUTPUT ${PINTALO_PACKAGING_OUT}/pintalo.1.gz
  COMMAND ${CMAKE_SOURCE_DIR}/packaging/make-manpage.sh $<TARGET_FILE:pintalo> ${PROJECT_VERSION}
          ${PINTALO_PACKAGING_OUT}/pintalo.1
  COMMAND ${PINTALO_GZIP} -9nf ${PINTALO_PACKAGING_OUT}/pintalo.1
  DEPENDS pintalo ${CMAKE_SOURCE_DIR}/packaging/make-manpage.sh
  VERBATIM)
add_custom_target(pintalo_package_docs ALL
  DEPENDS ${PINTALO_PACKAGING_OUT}/changelog.gz ${PINTALO_PACKAGING_OUT}/pintalo.1.gz)

install(FILES ${PINTALO_PACKAGING_OUT}/pintalo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${PINTALO_PACKAGING_OUT}/changelog.gz
        DESTINATION ${PINTALO_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pintalo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Pintalo developers")
set(CPACK_PACKAGE_CONTACT "Pintalo developers <feedback@pintalo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "art games for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Ten art games for children of three to seven: trace pictures along guides,
copy a mosaic cell by cell, colour numbered regions, build a little block
model, trace kolams over a lattice of dots, lay sticks, wind strings from pin
to pin and join numbered dots. Every game keeps the child's work, and there
is nothing to read to play, except numbers.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Education, not games: Debian keeps the programs of its games section in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Quicksand is the app's face; Noto draws the text of scripts Quicksand has no letters for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand, fonts-noto-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# One package of every component but the bundled fonts.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL app)
include(CPack)
