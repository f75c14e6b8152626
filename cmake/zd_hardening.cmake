# The hardening flags Debian builds its packages with, from dpkg-buildflags with every feature
# on (fortified C library calls, stack protector, format checks, relocations read-only and
# bound at load time), for every target: the package is made from this very build. The build
# type keeps choosing optimisation and debug information. Without dpkg-buildflags (not a
# Debian system) nothing is added.
find_program(ZD_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ZD_DPKG_BUILDFLAGS)
    return()
endif()

# zd_dpkg_buildflags(<CPPFLAGS|CXXFLAGS|LDFLAGS> <list variable>)
function(zd_dpkg_buildflags kind out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${ZD_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Optimisation and debug information are the build type's; source paths stay absolute.
    list(FILTER flags EXCLUDE REGEX "^-(g|O.?|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

zd_dpkg_buildflags(CPPFLAGS preprocessor)
zd_dpkg_buildflags(CXXFLAGS compiler)
zd_dpkg_buildflags(LDFLAGS linker)
foreach(flag ${preprocessor})
    # _FORTIFY_SOURCE needs an optimised build (a Debug build would warn on every unit).
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
endforeach()
add_compile_options(${compiler})
add_link_options(${linker})
