# Run when installing: links the system fonts into the installed game's data folder, by paths
# relative to where that folder will finally be (DESTDIR is only a staging place).
set(folder ${CMAKE_INSTALL_PREFIX}/${PLINDO_DATADIR}/plindo/fonts)
file(MAKE_DIRECTORY $ENV{DESTDIR}${folder})
foreach(font IN LISTS PLINDO_FONTS)
    get_filename_component(name ${font} NAME)
    file(RELATIVE_PATH target ${folder} ${font})
    message(STATUS "Installing: $ENV{DESTDIR}${folder}/${name} -> ${target}")
    file(CREATE_LINK ${target} $ENV{DESTDIR}${folder}/${name} SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES $ENV{DESTDIR}${folder}/${name})
endforeach()
