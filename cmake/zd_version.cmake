# The product's version in one place: project(VERSION) of the top CMakeLists.txt becomes the
# header zd_version.h (target zd_version), which the programs include.
configure_file(${CMAKE_CURRENT_LIST_DIR}/zd_version.h.in ${CMAKE_BINARY_DIR}/generated/zd_version.h
    @ONLY)
add_library(zd_version INTERFACE)
target_include_directories(zd_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
