# What `cmake --install` puts where: the three programs, the fonts the game draws with, its
# desktop entry, icons and AppStream metadata, a manual page for each program made from its
# --help, the docs, and the server's systemd service with its settings and system user. The
# files fall in two components, game and server, which cmake/Packaging.cmake packs as two
# Debian packages.
include(GNUInstallDirs)

set(PLINDO_APP_ID org.plindo.Plindo)
set(PLINDO_ICON_SIZES 16 22 24 32 48 64 128 256)
set(PLINDO_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                 /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
string(TIMESTAMP PLINDO_RELEASE_DATE "%Y-%m-%d" UTC)  # SOURCE_DATE_EPOCH, when set, fixes it
find_program(PLINDO_HELP2MAN help2man REQUIRED)
set(PLINDO_GENERATED ${PROJECT_BINARY_DIR}/install)
set(PLINDO_GENERATED_FILES)

# Games live in games/ beside bin/, as Debian has them (/usr/games, /usr/local/games).
install(TARGETS plindo plindo-sim RUNTIME DESTINATION games COMPONENT game)
install(TARGETS plindo-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT server)

# The game looks for its fonts in share/plindo beside the folder its program is in (see
# app/InstalledData.h). They are the system's, linked there: beside the built program in the
# build tree, and by a path relative to the installed folder, so the links hold in a package.
set(PLINDO_BUILD_FONTS $<TARGET_FILE_DIR:plindo>/../share/plindo/fonts)
set(PLINDO_FONT_LINKS COMMAND ${CMAKE_COMMAND} -E make_directory ${PLINDO_BUILD_FONTS})
foreach(font IN LISTS PLINDO_FONTS)
    if(NOT EXISTS ${font})
        message(FATAL_ERROR "${font} is missing: install the Debian package fonts-dejavu-core")
    endif()
    get_filename_component(PLINDO_FONT_NAME ${font} NAME)
    list(APPEND PLINDO_FONT_LINKS
        COMMAND ${CMAKE_COMMAND} -E create_symlink ${font} ${PLINDO_BUILD_FONTS}/${PLINDO_FONT_NAME})
endforeach()
add_custom_target(plindo-fonts-in-build ALL ${PLINDO_FONT_LINKS} VERBATIM)
install(CODE "set(PLINDO_FONTS \"${PLINDO_FONTS}\")
              set(PLINDO_DATADIR \"${CMAKE_INSTALL_DATADIR}\")" COMPONENT game)
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallFontLinks.cmake COMPONENT game)

# The icon at each size of the hicolor theme, painted by the game's art code.
foreach(size IN LISTS PLINDO_ICON_SIZES)
    set(PLINDO_ICON_FOLDER ${PLINDO_GENERATED}/icons/${size}x${size}/apps)
    add_custom_command(OUTPUT ${PLINDO_ICON_FOLDER}/${PLINDO_APP_ID}.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PLINDO_ICON_FOLDER}
        COMMAND plindo-app-icon ${size} ${PLINDO_ICON_FOLDER}/${PLINDO_APP_ID}.png
        DEPENDS plindo-app-icon VERBATIM)
    list(APPEND PLINDO_GENERATED_FILES ${PLINDO_ICON_FOLDER}/${PLINDO_APP_ID}.png)
endforeach()
install(DIRECTORY ${PLINDO_GENERATED}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
    COMPONENT game)
install(FILES packaging/${PLINDO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
    COMPONENT game)
configure_file(packaging/${PLINDO_APP_ID}.metainfo.xml.in
    ${PLINDO_GENERATED}/${PLINDO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PLINDO_GENERATED}/${PLINDO_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# A file compressed as Debian wants it (best, no time stamp), made at build time from source.
function(plindo_gzipped source output)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9nc ${source} > ${output}
        DEPENDS ${source})
    set(PLINDO_GENERATED_FILES ${PLINDO_GENERATED_FILES} ${output} PARENT_SCOPE)
endfunction()

# A manual page made from what the program prints for --help and --version.
function(plindo_manual program section summary component)
    set(page ${PLINDO_GENERATED}/man/${program}.${section})
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PLINDO_GENERATED}/man
        COMMAND ${PLINDO_HELP2MAN} --no-info --section ${section} --name ${summary}
                --output ${page} $<TARGET_FILE:${program}>
        DEPENDS ${program} VERBATIM)
    plindo_gzipped(${page} ${page}.gz)
    set(PLINDO_GENERATED_FILES ${PLINDO_GENERATED_FILES} PARENT_SCOPE)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section}
        COMPONENT ${component})
endfunction()
plindo_manual(plindo 6 "the arcade egg shooter in a desktop window" game)
plindo_manual(plindo-sim 6 "the arcade egg shooter with no window, for scripts and tests" game)
plindo_manual(plindo-server 1 "the leaderboard server of the Plindo game" server)

install(FILES README.md docs/scripted-sessions.md
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/plindo COMPONENT game)
install(FILES docs/leaderboard-server.md
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/plindo-server COMPONENT server)

# The service's unit, settings and user go where the prefix puts them (/usr: /lib/systemd and
# /etc, as Debian's own packages have them), so the unit is written when installing.
install(CODE "set(PLINDO_SOURCE \"${PROJECT_SOURCE_DIR}\")
              set(PLINDO_GENERATED \"${PLINDO_GENERATED}\")
              set(PLINDO_BINDIR \"${CMAKE_INSTALL_BINDIR}\")" COMPONENT server)
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallServerService.cmake COMPONENT server)
add_custom_target(plindo-install-files ALL DEPENDS ${PLINDO_GENERATED_FILES})
