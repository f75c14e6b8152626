# One static target per folder (or per small group of folders that form one layer); sources are
# the folders' .cpp files. Each target's LINKS are its layer's dependencies: they point one way
# only, and the include check below holds every source to them (docs/DESIGN.md draws them).
include(${CMAKE_CURRENT_LIST_DIR}/zd_layers.cmake)

# Public headers per target. No target puts src/ on the include path: each one's headers are
# staged at configure time as symbolic links under the paths they are included by
# ("server/backends.h"), in folders of the build tree of its own:
#   include/<target>/         its public headers, exported: a target sees its own headers and
#                             the public ones of what it links (through public links), nothing
#                             else;
#   include/<target>-inside/  its inside headers (the ones not named in PUBLIC_HEADERS, when a
#                             target names them): for its own sources only.
# An app or a test that needs another target's inside headers says so: zd_inside_headers().
set(ZD_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# zd_stage_headers(target header... [PUBLIC_HEADERS header...] [ALL_INSIDE]): headers as
# absolute paths under src/; PUBLIC_HEADERS (relative to src/) narrows the public ones, the rest
# being inside; ALL_INSIDE makes none public. The folders are ${ZD_INCLUDE_ROOT}/<target> and
# ${ZD_INCLUDE_ROOT}/<target>-inside.
function(zd_stage_headers target)
    cmake_parse_arguments(ARG "ALL_INSIDE" "" "PUBLIC_HEADERS" ${ARGN})
    set(public_root ${ZD_INCLUDE_ROOT}/${target})
    set(inside_root ${ZD_INCLUDE_ROOT}/${target}-inside)
    # Made anew at every configure, so a header moved or removed leaves no link behind.
    file(REMOVE_RECURSE ${public_root} ${inside_root})
    file(MAKE_DIRECTORY ${public_root})
    foreach(header ${ARG_UNPARSED_ARGUMENTS})
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/src ${header})
        set(root ${public_root})
        if(ARG_ALL_INSIDE OR (ARG_PUBLIC_HEADERS AND NOT relative IN_LIST ARG_PUBLIC_HEADERS))
            set(root ${inside_root})
        endif()
        get_filename_component(folder ${root}/${relative} DIRECTORY)
        file(MAKE_DIRECTORY ${folder})
        file(CREATE_LINK ${header} ${root}/${relative} SYMBOLIC)
    endforeach()
endfunction()

# zd_folder_library(target folder... [LINKS dep...] [PRIVATE_LINKS dep...]
#                   [PUBLIC_HEADERS header...] [EXCLUDE file...])
# LINKS are passed on to whatever links the target (its headers use them); PRIVATE_LINKS serve
# only its own sources, so their headers stop there. Every header of the folders is public
# unless PUBLIC_HEADERS names the public ones (paths under src/). A target without sources (a
# contract of headers only) is an INTERFACE library.
function(zd_folder_library target)
    cmake_parse_arguments(ARG "" "" "LINKS;PRIVATE_LINKS;PUBLIC_HEADERS;EXCLUDE" ${ARGN})
    set(folders ${ARG_UNPARSED_ARGUMENTS})
    set(sources "")
    set(headers "")
    foreach(folder ${folders})
        file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
        file(GLOB folder_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
        list(APPEND sources ${folder_sources})
        list(APPEND headers ${folder_headers})
    endforeach()
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    zd_stage_headers(${target} ${headers} PUBLIC_HEADERS ${ARG_PUBLIC_HEADERS})
    if(sources)
        add_library(${target} STATIC ${sources} ${headers})
        target_include_directories(${target} PUBLIC ${ZD_INCLUDE_ROOT}/${target})
        if(EXISTS ${ZD_INCLUDE_ROOT}/${target}-inside)
            target_include_directories(${target} PRIVATE ${ZD_INCLUDE_ROOT}/${target}-inside)
        endif()
        target_link_libraries(${target} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
        set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    else()
        add_library(${target} INTERFACE ${headers})
        target_include_directories(${target} INTERFACE ${ZD_INCLUDE_ROOT}/${target})
        target_link_libraries(${target} INTERFACE ${ARG_LINKS})
    endif()
    zd_layer(${target} FOLDERS ${folders} SOURCES ${sources} ${headers})
endfunction()

# zd_inside_headers(consumer target...): the consumer (a test, a benchmark) may include every
# header of each target, the inside ones too, and the public headers of what that target links
# publicly. Headers only: the consumer links what it runs as usual (a private link of a static
# target below it is linked anyway).
function(zd_inside_headers consumer)
    foreach(target ${ARGN})
        target_include_directories(${consumer} PRIVATE ${ZD_INCLUDE_ROOT}/${target}
            $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>)
        if(EXISTS ${ZD_INCLUDE_ROOT}/${target}-inside)
            target_include_directories(${consumer} PRIVATE ${ZD_INCLUDE_ROOT}/${target}-inside)
        endif()
    endforeach()
endfunction()

# A test binary for one folder: tests/<folder>/*.cpp, registered with CTest. It sees the
# public headers of what it links and the test support (tests/).
function(zd_folder_tests target folder)
    cmake_parse_arguments(ARG "" "" "LINKS;LABELS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
        ZD_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZD_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${ARG_LABELS}")
endfunction()
