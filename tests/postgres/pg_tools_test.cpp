// The database tools on PostgreSQL: zdserver copy moves the demonstration database onto an
// empty server database (every table's rows equal, a non-empty target refused), zdserver
// init creates it there, and the host program loads the module on it.

#include <algorithm>
#include <cmath>

#include "pg_fixture.h"
#include "platform/core/text.h"
#include "support/program_run.h"
#include "support/temp_database.h"

namespace zd::test {
namespace {

// A row as comparable text: dates to the millisecond, numbers by value.
std::string rowText(const std::vector<Value>& row) {
    std::string text;
    for (const Value& v : row) {
        switch (v.kind()) {
            case Value::Kind::Null:
                text += "<null>";
                break;
            case Value::Kind::DateTime:
                text += std::to_string(std::llround(v.asDateTime().days * 86400000.0));
                break;
            case Value::Kind::Integer:
            case Value::Kind::Float:
                text += sqlNumber(v.asFloat());
                break;
            default:
                text += v.asString();
        }
        text += "|";
    }
    return text;
}

std::vector<std::string> tableRows(server::Connection& db, const std::string& table) {
    std::vector<std::string> rows;
    for (const auto& row : db.open("DtsPGeneral", "SELECT * FROM " + table, {}).rows)
        rows.push_back(rowText(row));
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(PostgresTools, CopyMovesEveryRowOfTheDemoDatabaseAndRefusesANonEmptyTarget) {
    ZD_REQUIRE_POSTGRES();
    TempDatabase file("zd_copy", TempDatabase::Contents::DemoData);
    PgTestDatabase server("copy", PgTestDatabase::Contents::Empty);

    const ProgramRun copy =
        runProgram("zdserver", "copy --from '" + file.path + "' --to '" + server.uri + "'");
    ASSERT_EQ(copy.exitCode, 0) << copy.output;
    EXPECT_NE(copy.output.find("NM_DDHOD: "), std::string::npos) << copy.output;
    EXPECT_NE(copy.output.find("cuentas verificadas"), std::string::npos) << copy.output;

    auto source = server::openSqliteConnection(file.path);
    auto target = server::openPostgresConnection(server.uri, {}, {});
    const auto tables = source->open(
        "DtsPGeneral", "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", {});
    ASSERT_GT(tables.rows.size(), 20u);
    for (const auto& t : tables.rows) {
        const std::string table = t[0].asString();
        const auto expected = tableRows(*source, table);
        EXPECT_FALSE(expected.empty()) << table;
        EXPECT_EQ(tableRows(*target, table), expected) << table;
    }

    // A second copy onto the now full database changes nothing.
    const ProgramRun again =
        runProgram("zdserver", "copy --from '" + file.path + "' --to '" + server.uri + "'");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.output.find("no está vacía"), std::string::npos) << again.output;
    EXPECT_EQ(target->open("DtsPGeneral", "SELECT COUNT(*) FROM GN_EMPRE", {}).rows[0][0],
              Value(3));
}

TEST(PostgresTools, InitCreatesTheDemoDatabaseAndTheHostLoadsTheModuleOnIt) {
    ZD_REQUIRE_POSTGRES();
    PgTestDatabase server("init", PgTestDatabase::Contents::Empty);
    const ProgramRun init = runProgram("zdserver", "init --db '" + server.uri + "' --teachers 5");
    ASSERT_EQ(init.exitCode, 0) << init.output;
    EXPECT_EQ(init.output.find("host="), std::string::npos) << "the URI is not echoed";
    // The schema is made once: a second init is refused.
    EXPECT_EQ(runProgram("zdserver", "init --db '" + server.uri + "'").exitCode, 1);

    const ProgramRun host = runProgram(
        "zdhost", "--db '" + server.uri + "' --user zdtest --company 1 --exit-after-load");
    EXPECT_EQ(host.exitCode, 0) << host.output;
    EXPECT_NE(host.output.find("módulo cargado"), std::string::npos) << host.output;

    // The session's user is the database login: an unknown role gets no load.
    const ProgramRun refused =
        runProgram("zdhost", "--db '" + server.uri + "' --user NADIE --exit-after-load");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("el usuario o la contraseña no son válidos"), std::string::npos)
        << refused.output;
}

}  // namespace
}  // namespace zd::test
