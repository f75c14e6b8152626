# Which headers each target can include, as the build sets its include folders, and which
# folders the include check lets it use (its generated configuration).
# cmake -DCONFIG=visibility_config.cmake -DLAYERS=build/layers -P visibility_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CONFIG})

# target | header | expected: seen (found in one of its include folders) or hidden
set(header_cases
    "zdserver|server/backends.h|seen"
    "zdserver|server/database_tools.h|seen"
    "zdserver|server/demo/demo_data.h|seen"
    "zdserver|server/postgres/pg_session.h|hidden"
    "zdserver|server/postgres/pg_row_writer.h|hidden"
    "zdserver|server/sqlite/sqlite_connection.h|hidden"
    "zdserver|server/sql/sql_tokens.h|hidden"
    "zdserver|server/schema/schema.h|hidden"
    "zdserver|server/demo/demo_writer.h|hidden"
    "zdserver|module/data/dtm_di_zoduv.h|hidden"
    "zdhost|module/host/plugin_api.h|seen"
    "zdhost|module/host/module_objects.h|hidden"
    "zdhost|server/backends.h|hidden"
    "zd_bench|server/postgres/pg_connection.h|seen"
    "zd_bench|server/sqlite/resolver.h|hidden"
    "zd_core|platform/core/value.h|seen"
    "zd_core|platform/db/dataset.h|hidden"
    "zd_suite_services|server/backends.h|seen"
    "zd_suite_services|server/sqlite/resolver.h|hidden"
    "zd_suite_services|module/data/dtm_di_zoduv.h|hidden"
    "zd_server|server/sqlite/sqlite_connection.h|seen"
    "zd_server|server/demo/demo_data.h|hidden"
    "zd_server_sql|server/sql/sql_adapter.h|seen"
    "zd_server_sql|server/sqlite/sqlite_values.h|hidden"
    "zd_server_sql|server/postgres/pg_values.h|hidden"
    "zd_server_sqlite|server/sql/change_statement.h|seen"
    "zd_server_sqlite|server/schema/schema.h|seen"
    "zd_server_sqlite|server/postgres/pg_session.h|hidden"
    "zd_server_sqlite|server/backends.h|hidden"
    "zd_server_postgres|server/sql/sql_adapter.h|seen"
    "zd_server_postgres|server/sqlite/sqlite_values.h|hidden"
    "zd_server_postgres|server/backends.h|hidden"
    "zd_server_demo|server/demo/demo_writer.h|seen"
    "zd_server_demo|server/postgres/pg_row_writer.h|seen"
    "test_server|server/sqlite/resolver.h|seen"
    "test_server|server/postgres/pg_session.h|seen"
    "test_server|server/demo/demo_writer.h|hidden"
    "test_postgres|server/postgres/pg_session.h|seen"
    "test_postgres|server/sqlite/resolver.h|hidden")

# target | folder | expected: allowed or refused by its include check
set(folder_cases
    "zd_server_postgres|server/sql|allowed"
    "zd_server_postgres|server/sqlite|refused"
    "zd_server_sqlite|server/postgres|refused"
    "zd_server_sql|server/sqlite|refused"
    "zd_server_sql|server/schema|refused"
    "zd_server|server/postgres|allowed"
    "zd_server|server/demo|refused"
    "zd_server_demo|server|allowed"
    "zd_suite_services|server|allowed"
    "zd_suite_services|server/sqlite|refused"
    "zd_suite_services|server/demo|refused")

set(failures "")
foreach(case ${header_cases})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 target)
    list(GET fields 1 header)
    list(GET fields 2 expected)
    set(verdict hidden)
    foreach(folder ${includes_${target}})
        if(EXISTS ${folder}/${header})
            set(verdict seen)
        endif()
    endforeach()
    if(NOT verdict STREQUAL expected)
        string(APPEND failures "\n  ${target} / ${header}: ${verdict}, expected ${expected}")
    endif()
endforeach()
foreach(case ${folder_cases})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 target)
    list(GET fields 1 folder)
    list(GET fields 2 expected)
    unset(FOLDERS)
    include(${LAYERS}/${target}.cmake)
    set(verdict refused)
    if(folder IN_LIST FOLDERS)
        set(verdict allowed)
    endif()
    if(NOT verdict STREQUAL expected)
        string(APPEND failures "\n  ${target} / ${folder}/: ${verdict}, expected ${expected}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "What each target sees:${failures}")
endif()
message(STATUS "Visibility: every case as expected")
