# Layers the build enforces. Every library target of src/ is registered with its folders;
# zd_check_layers() then gives each one a build step that reads the #include lines of its
# sources and refuses any include its link list does not allow:
# - "folder/file.h" must live in one of the target's own folders or in the folders of a
#   target it links (directly, or through the public links of others: a private link's
#   headers stop at the target that has it), so no include can point up or sideways;
# - a Qt header must belong to a Qt module the target links (a rule that links no Qt
#   Widgets cannot include a widget), and sqlite3.h, libpq-fe.h, curl/curl.h, expat.h,
#   libical/ical.h, xlsxwriter.h and zip.h need their library.
# The check runs before the target compiles and again whenever one of its sources changes.

# - zd_forbid_includes() adds rules inside one target: the sources of one of its folders may
#   not include the headers a pattern names (folders of one layer that must not meet).

set(ZD_LAYERS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/zd_check_includes.cmake)

# zd_forbid_includes(target FOLDER folder HEADERS regex... [EXCEPT file...]): the sources of
# `folder` (but the files named in EXCEPT) may not include a "header" matching any regex.
function(zd_forbid_includes target)
    cmake_parse_arguments(ARG "" "FOLDER" "HEADERS;EXCEPT" ${ARGN})
    string(REPLACE ";" "," except "${ARG_EXCEPT}")
    foreach(pattern ${ARG_HEADERS})
        set_property(TARGET ${target} APPEND PROPERTY ZD_LAYER_RULES
                     "${ARG_FOLDER}|${pattern}|${except}")
    endforeach()
endfunction()

function(zd_layer target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;SOURCES" ${ARGN})
    set_property(TARGET ${target} PROPERTY ZD_LAYER_FOLDERS ${ARG_FOLDERS})
    set_property(TARGET ${target} PROPERTY ZD_LAYER_SOURCES ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY ZD_LAYER_TARGETS ${target})
endfunction()

# What a linked library brings: our targets bring their folders, imported ones their headers.
function(_zd_reachable target out_folders out_libs)
    set(folders "")
    set(libs "")
    set(pending ${target})
    set(seen "")
    while(pending)
        list(POP_FRONT pending current)
        if(current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        if(NOT TARGET ${current})
            continue()
        endif()
        get_target_property(imported ${current} IMPORTED)
        if(imported)
            list(APPEND libs ${current})
            continue()
        endif()
        get_target_property(own ${current} ZD_LAYER_FOLDERS)
        if(own)
            list(APPEND folders ${own})
        endif()
        # The target itself: everything it links; what it reaches: what those pass on.
        get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
        if(current STREQUAL target)
            get_target_property(private_links ${current} LINK_LIBRARIES)
            if(private_links)
                list(APPEND links ${private_links})
            endif()
        endif()
        # A private link of a target below ($<LINK_ONLY:…>) is linked, but its headers stop
        # at that target: it brings nothing to include.
        if(links)
            foreach(link ${links})
                if(NOT link MATCHES "^\\$<")
                    list(APPEND pending ${link})
                endif()
            endforeach()
        endif()
    endwhile()
    set(${out_folders} ${folders} PARENT_SCOPE)
    set(${out_libs} ${libs} PARENT_SCOPE)
endfunction()

function(zd_check_layers)
    set(qt_root "")
    get_target_property(qt_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir ${qt_dirs})
        if(EXISTS ${dir}/QtCore/QObject)
            set(qt_root ${dir})
        endif()
    endforeach()
    get_property(targets GLOBAL PROPERTY ZD_LAYER_TARGETS)
    foreach(target ${targets})
        _zd_reachable(${target} folders libs)
        get_target_property(sources ${target} ZD_LAYER_SOURCES)
        get_target_property(rules ${target} ZD_LAYER_RULES)
        if(NOT rules)
            set(rules "")
        endif()
        string(REPLACE ";" "<sep>" rules "${rules}")
        set(config ${CMAKE_BINARY_DIR}/layers/${target}.cmake)
        set(stamp ${CMAKE_BINARY_DIR}/layers/${target}.ok)
        file(GENERATE OUTPUT ${config} CONTENT
"set(TARGET ${target})
set(SOURCES \"${sources}\")
set(FOLDERS \"${folders}\")
set(LIBS \"${libs}\")
set(QT_ROOT \"${qt_root}\")
set(RULES \"${rules}\")
set(SOURCE_ROOT \"${PROJECT_SOURCE_DIR}/src\")
set(STAMP \"${stamp}\")
")
        add_custom_command(OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -DCONFIG=${config} -P ${ZD_LAYERS_SCRIPT}
            DEPENDS ${sources} ${config} ${ZD_LAYERS_SCRIPT}
            COMMENT "Checking the includes of ${target} against its layer" VERBATIM)
        add_custom_target(${target}_layer DEPENDS ${stamp})
        add_dependencies(${target} ${target}_layer)
    endforeach()
endfunction()
