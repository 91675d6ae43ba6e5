# `cpack -G DEB` in the build folder: two Debian packages, plindo (the game, with plindo-sim) and
# plindo-server, made of the install components of cmake/Install.cmake. Their library
# dependencies come from dpkg-shlibdeps; what the programs need beyond libraries is named here.
set(PLINDO_PACKAGE_MAINTAINER "The Plindo developers <dev@plindo.invalid>"
    CACHE STRING "Maintainer named in the Debian packages")
string(TIMESTAMP PLINDO_RELEASE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)

# Debian's own files for each package: the copyright and the (native) changelog.
set(PLINDO_COMPONENTS game server)
set(PLINDO_PACKAGES plindo plindo-server)
foreach(component package IN ZIP_LISTS PLINDO_COMPONENTS PLINDO_PACKAGES)
    set(PLINDO_PACKAGE ${package})
    configure_file(packaging/debian/changelog.in ${PLINDO_GENERATED}/${package}/changelog @ONLY)
    plindo_gzipped(${PLINDO_GENERATED}/${package}/changelog ${PLINDO_GENERATED}/${package}/changelog.gz)
    install(FILES packaging/debian/copyright ${PLINDO_GENERATED}/${package}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()
add_custom_target(plindo-package-files ALL DEPENDS ${PLINDO_GENERATED}/plindo/changelog.gz
    ${PLINDO_GENERATED}/plindo-server/changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plindo)
# Each package's summary is the first line of its own description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGE_VENDOR "The Plindo developers")
set(CPACK_PACKAGE_CONTACT ${PLINDO_PACKAGE_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME plindo)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_COMPONENT_GAME_DESCRIPTION "arcade egg shooter
A field of coloured eggs sinks toward you: aim, fire, bounce shots off the
walls and pop groups of three, drop what hangs loose, chase multipliers,
bonus eggs and bombs. Scores go to an online leaderboard.
.
The package also holds plindo-sim, the game with no window, for scripted
sessions and tests.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME plindo-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
# systemd-sysusers creates the service's user when the package is configured.
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "systemd | systemd-standalone-sysusers")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/debian/server/postinst
    ${PROJECT_SOURCE_DIR}/packaging/debian/server/prerm
    ${PROJECT_SOURCE_DIR}/packaging/debian/server/postrm
    ${PROJECT_SOURCE_DIR}/packaging/debian/server/conffiles)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_COMPONENT_SERVER_DESCRIPTION "leaderboard server of the Plindo game
The HTTP server that keeps the Plindo game's daily, weekly and all-time
leaderboards, in SQLite or Redis. It runs as the systemd service
plindo-server under its own system user, with its store in
/var/lib/plindo-server and its settings in /etc/default/plindo-server.")

include(CPack)
