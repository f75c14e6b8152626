# One static target per folder (or per small group of folders that form one layer); sources are
# the folders' .cpp files. Each target's LINKS are its layer's dependencies: they point one way
# only, and the include check below holds every source to them (docs/DESIGN.md draws them).
include(${CMAKE_CURRENT_LIST_DIR}/zd_layers.cmake)

# zd_folder_library(target folder... [LINKS dep...] [PRIVATE_LINKS dep...] [EXCLUDE file...])
# LINKS are passed on to whatever links the target (its headers use them); PRIVATE_LINKS serve
# only its own sources, so their headers stop there. A target without sources (a contract of
# headers only) is an INTERFACE library.
function(zd_folder_library target)
    cmake_parse_arguments(ARG "" "" "LINKS;PRIVATE_LINKS;EXCLUDE" ${ARGN})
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
    if(sources)
        add_library(${target} STATIC ${sources} ${headers})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
        set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    else()
        add_library(${target} INTERFACE ${headers})
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_LINKS})
    endif()
    zd_layer(${target} FOLDERS ${folders} SOURCES ${sources} ${headers})
endfunction()

# A test binary for one folder: tests/<folder>/*.cpp, registered with CTest.
function(zd_folder_tests target folder)
    cmake_parse_arguments(ARG "" "" "LINKS;LABELS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${target} PRIVATE ${ARG_LINKS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(${target} PRIVATE
        ZD_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZD_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${ARG_LABELS}")
endfunction()
