# Precompiled headers: the heavy headers a group of targets includes, parsed once for the group
# instead of once per source. A group's copy is compiled by a small object library of its own,
# so no target waits on another's sources for it. GCC shares that one copy with every target of
# the group (their flags match where it matters); clang rejects a copy made under other
# command-line macros, so with clang each target compiles its own.
option(PLINDO_PRECOMPILED_HEADERS "Precompile the heavy headers each group of targets shares" ON)

# plindo_header_group(<group> HEADERS <header>... [LIBS <target>...] [OPTIONS <option>...])
# LIBS bring the include folders and definitions the headers need; OPTIONS are the compile
# options the group's targets add to the build's own.
function(plindo_header_group group)
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
    set_property(GLOBAL PROPERTY PLINDO_HEADERS_${group} ${ARG_HEADERS})
    if(NOT PLINDO_PRECOMPILED_HEADERS OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        return()
    endif()
    set(source ${CMAKE_CURRENT_BINARY_DIR}/plindo_headers_${group}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled headers of the ${group} group.\n")
    add_library(plindo_headers_${group} OBJECT ${source})
    target_link_libraries(plindo_headers_${group} PRIVATE ${ARG_LIBS})
    target_compile_options(plindo_headers_${group} PRIVATE ${ARG_OPTIONS})
    target_precompile_headers(plindo_headers_${group} PRIVATE ${ARG_HEADERS})
endfunction()

# plindo_precompile(<target> <group> [OWN]): <target> compiles against the group's headers. OWN
# gives it a copy of its own, for a target whose libraries define macros the system headers read
# (hiredis and SDL do), under which the group's copy would be refused.
function(plindo_precompile target group)
    cmake_parse_arguments(ARG "OWN" "" "" ${ARGN})
    if(NOT PLINDO_PRECOMPILED_HEADERS)
        return()
    endif()
    if(TARGET plindo_headers_${group} AND NOT ARG_OWN)
        target_precompile_headers(${target} REUSE_FROM plindo_headers_${group})
    else()
        get_property(headers GLOBAL PROPERTY PLINDO_HEADERS_${group})
        target_precompile_headers(${target} PRIVATE ${headers})
    endif()
endfunction()
