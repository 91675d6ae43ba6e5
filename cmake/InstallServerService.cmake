# Run when installing: the server's systemd unit, its settings file and its system user, at the
# places of the prefix being installed to. Under /usr they go where Debian's own service
# packages put them (/lib/systemd/system, /etc/default); elsewhere under the prefix.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(etc /etc)
    set(units /lib/systemd/system)
else()
    set(etc ${CMAKE_INSTALL_PREFIX}/etc)
    set(units ${CMAKE_INSTALL_PREFIX}/lib/systemd/system)
endif()
set(PLINDO_SERVER_PROGRAM ${CMAKE_INSTALL_PREFIX}/${PLINDO_BINDIR}/plindo-server)
set(PLINDO_SERVER_SETTINGS ${etc}/default/plindo-server)
configure_file(${PLINDO_SOURCE}/packaging/plindo-server.service.in
    ${PLINDO_GENERATED}/plindo-server.service @ONLY)
file(INSTALL ${PLINDO_GENERATED}/plindo-server.service DESTINATION ${units})
file(INSTALL ${PLINDO_SOURCE}/packaging/plindo-server.default DESTINATION ${etc}/default
    RENAME plindo-server)
file(INSTALL ${PLINDO_SOURCE}/packaging/plindo-server.sysusers
    DESTINATION ${CMAKE_INSTALL_PREFIX}/lib/sysusers.d RENAME plindo-server.conf)
