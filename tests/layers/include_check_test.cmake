# Runs the build's include check on small sources and expects each verdict.
# cmake -DCHECK=cmake/zd_check_includes.cmake -DQT_ROOT=dir -DWORK=dir -P include_check_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# name | folders the layer may use | libraries it links | include line | expected
# (sources live in module/header; the layer forbids it module/lines/ headers)
set(cases
    "rule_includes_widget|module/lines,platform/db|(none)|#include <QWidget>|refused"
    "rule_includes_widget_by_module|module/lines|(none)|#include <QtWidgets/QLabel>|refused"
    "rule_includes_its_layer|module/lines,platform/db|(none)|#include \"platform/db/dataset.h\"|accepted"
    "platform_includes_server|platform/db,platform/connection|(none)|#include \"server/backends.h\"|refused"
    "widget_layer_includes_widget|platform/widgets|Qt6::Widgets|#include <QWidget>|accepted"
    "core_only_includes_widget|platform/widgets|Qt6::Core|#include <QWidget>|refused"
    "sqlite_without_its_link|server/sql|(none)|#include <sqlite3.h>|refused"
    "libpq_without_its_link|server/sql,platform/connection|(none)|#include <libpq-fe.h>|refused"
    "backend_includes_the_other_backend|server/postgres,server/sql,server/schema|PostgreSQL::PostgreSQL|#include \"server/sqlite/sqlite_values.h\"|refused"
    "backend_includes_what_both_share|server/postgres,server/sql,server/schema|PostgreSQL::PostgreSQL|#include \"server/sql/sql_adapter.h\"|accepted"
    "room_includes_the_entry_above_it|server/sqlite,server/sql|SQLite::SQLite3|#include \"server/backends.h\"|refused"
    "expat_without_its_link|academic|(none)|#include <expat.h>|refused"
    "expat_with_its_link|academic|EXPAT::EXPAT|#include <expat.h>|accepted"
    "libical_in_a_rule|module/lines,platform/db|(none)|#include <libical/ical.h>|refused"
    "libical_with_its_link|module/calendar,module/lines|ical|#include <libical/ical.h>|accepted"
    "xlsxwriter_in_a_rule|module/lines,platform/core|(none)|#include <xlsxwriter.h>|refused"
    "libzip_with_its_link|platform/sheets,platform/core|PkgConfig::LIBZIP|#include <zip.h>|accepted"
    "standard_header|platform/core|(none)|#include <vector>|accepted"
    "same_folder_header|platform/core|(none)|#include \"local.h\"|accepted"
    "rule_includes_a_sibling_rule|module/header,module/lines|(none)|#include \"module/lines/line_rules.h\"|refused"
    "rule_includes_its_own_folder|module/header,module/lines|(none)|#include \"module/header/header_rules.h\"|accepted")

set(failures "")
foreach(case ${cases})
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 folders)
    list(GET fields 2 libs)
    list(GET fields 3 line)
    list(GET fields 4 expected)
    string(REPLACE "," ";" folders "${folders}")
    if(libs STREQUAL "(none)")
        set(libs "")
    endif()
    set(source ${WORK}/src/module/header/${name}.cpp)
    file(WRITE ${source} "${line}\n")
    file(WRITE ${WORK}/${name}.cmake "set(TARGET ${name})
set(SOURCES \"${source}\")
set(FOLDERS \"${folders}\")
set(LIBS \"${libs}\")
set(QT_ROOT \"${QT_ROOT}\")
set(STAMP \"${WORK}/${name}.ok\")
set(SOURCE_ROOT \"${WORK}/src\")
set(RULES \"module/header|^module/lines/|\")
")
    execute_process(COMMAND ${CMAKE_COMMAND} -DCONFIG=${WORK}/${name}.cmake -P ${CHECK}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(result EQUAL 0)
        set(verdict accepted)
    else()
        set(verdict refused)
    endif()
    if(NOT verdict STREQUAL expected)
        string(APPEND failures "\n  ${name}: ${verdict}, expected ${expected}")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
if(failures)
    message(FATAL_ERROR "Include check verdicts:${failures}")
endif()
message(STATUS "Include check: every case as expected")
