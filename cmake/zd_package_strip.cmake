# Run by CPack on the staged files before it builds the package (CPACK_PRE_BUILD_SCRIPTS):
# strips the programs and libraries as Debian's dh_strip does, the debug symbols and the
# .comment and .note sections gone, the symbols a shared library's users need kept.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(file ${staged})
    if(IS_SYMLINK ${file})
        continue()
    endif()
    file(READ ${file} magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")  # not ELF
        continue()
    endif()
    set(keep)
    if(file MATCHES "[.]so$")
        set(keep --strip-unneeded)
    endif()
    execute_process(
        COMMAND strip --remove-section=.comment --remove-section=.note ${keep} ${file}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
