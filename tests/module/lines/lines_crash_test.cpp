// A workstation killed at any moment leaves a sound database: a child process drives the
// real data module through line saves, line deletes and header deletes and is killed with
// SIGKILL at random moments; after every kill the file is intact, no line is left without
// its header and every header's weekly hours and base salary agree with its lines.
#include <signal.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "lines_fixture.h"
#include "support/child_process.h"

namespace zd::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kDatabaseVariable = "ZD_SHARED_DB";  // read by the harness
constexpr const char* kSeedVariable = "ZD_CRASH_SEED";

// The contracts the child works on; a deleted header is written back afterwards as it was
// at the start (no lines, no hours), so that the work can go on.
struct Contract {
    double teacher;
    const char* number;
    int category;
};
constexpr Contract kContracts[] = {{kTeacher, "7", 3}, {kTeacher, "8", 6}, {kOtherTeacher, "5", 3}};

// --- the child ---------------------------------------------------------------------------

class LineCrashChild : public LinesTest {
protected:
    // The harness opens the parent's database (ZD_SHARED_DB), which already holds the
    // reference data.
    void SetUp() override { ModuleHarnessOf::SetUp(); }

    void restoreMissingHeaders() {
        bool restored = false;
        for (const Contract& c : kContracts) {
            const Value count =
                scalar("SELECT COUNT(*) FROM NM_DHODO WHERE COD_EMPL = :T AND NRO_CONT = :C",
                       {{"T", DataType::Float, c.teacher},
                        {"C", DataType::FixedString, std::string(c.number)}});
            if (count.asInteger() > 0) continue;
            exec(
                "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, "
                "COD_TNOM, FEC_REIN, PER_ACAD, FEC_VENC, COD_CADO, HOR_SEMA, SUE_BASI, IND_ACTI, "
                "LIQ_NOVE) VALUES (1, :T, :C, 'DOC01', 10, 1, :R, '1', :V, :K, 0, 0, 'A', 'S')",
                {{"T", DataType::Float, c.teacher},
                 {"C", DataType::FixedString, std::string(c.number)},
                 {"R", DataType::DateTime, date(2024, 1, 15)},
                 {"V", DataType::DateTime, kExpiry},
                 {"K", DataType::SmallInt, c.category}});
            restored = true;
        }
        if (restored) header().close();
    }
};

// Runs only as the child of the test below (it never ends by itself).
TEST_F(LineCrashChild, DISABLED_WorksUntilKilled) {
    std::mt19937 random(static_cast<unsigned>(std::atoi(std::getenv(kSeedVariable))));
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        restoreMissingHeaders();
        const Contract& c = kContracts[random() % std::size(kContracts)];
        openHeader(c.teacher, c.number);
        const unsigned action = random() % 10;
        dialogs.shown.clear();
        dialogs.answers.assign(4, true);  // Yes to a clash warning: the line is saved
        try {
            if (action < 5 || lines().isEmpty()) {
                appendLine(1 + static_cast<int>(random() % 4), 1 + static_cast<int>(random() % 3));
                lines().post();
            } else if (action < 7) {
                lines().setRecNo(1 + static_cast<int>(random() % lines().recordCount()));
                lines().edit();
                lines().setFieldValue("HIN_DIUR", time(7, 0));
                lines().setFieldValue("HFI_DIUR", time(8 + static_cast<int>(random() % 4), 0));
                lines().post();
            } else if (action < 9) {
                lines().setRecNo(1 + static_cast<int>(random() % lines().recordCount()));
                lines().remove();
            } else {
                header().remove();
            }
        } catch (const Error& e) {
            ADD_FAILURE() << e.message();  // never expected: the parent only kills
            return;
        }
    }
}

// --- the parent --------------------------------------------------------------------------

// What the database holds after a kill, checked on a connection of its own.
struct Findings {
    std::string integrity;
    long long orphanLines = -1;
    long long headersOutOfStep = -1;
    long long lines = -1;
};

long long countOf(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

Findings inspect(const std::string& path) {
    Findings found;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        found.integrity = db ? sqlite3_errmsg(db) : "no se pudo abrir";
        sqlite3_close_v2(db);
        return found;
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
        found.integrity = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    found.orphanLines = countOf(db,
                                "SELECT COUNT(*) FROM NM_DDHOD l WHERE NOT EXISTS (SELECT 1 FROM "
                                "NM_DHODO h WHERE h.COD_EMPR = l.COD_EMPR AND h.COD_EMPL = "
                                "l.COD_EMPL AND h.NRO_CONT = l.NRO_CONT)");
    found.headersOutOfStep = countOf(
        db,
        "SELECT COUNT(*) FROM NM_DHODO h LEFT JOIN NM_DCADO k ON k.COD_EMPR = h.COD_EMPR AND "
        "k.COD_CADO = h.COD_CADO WHERE h.HOR_SEMA <> COALESCE((SELECT SUM(INT_DIUR) + "
        "SUM(INT_NOCT) FROM NM_DDHOD l WHERE l.COD_EMPR = h.COD_EMPR AND l.COD_EMPL = "
        "h.COD_EMPL AND l.NRO_CONT = h.NRO_CONT), 0) OR ABS(h.SUE_BASI - "
        "COALESCE(k.VAL_CADO, 0) * h.HOR_SEMA * 4) > 0.001");
    found.lines = countOf(db, "SELECT COUNT(*) FROM NM_DDHOD");
    sqlite3_close_v2(db);
    return found;
}

// The databases the children's own fixtures made in the temporary folder (a killed process
// removes nothing).
void removeChildLeftovers() {
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ignored)) {
        if (entry.path().filename().string().rfind("zd_module_LineCrashChild_", 0) == 0)
            std::filesystem::remove(entry.path(), ignored);
    }
}

TEST_F(LinesTest, AKilledWorkstationLeavesEveryHeaderInStepWithItsLines) {
    if (onPostgres()) GTEST_SKIP() << "kills a workstation on the SQLite file";
    const int kills =
        std::getenv("ZD_CRASH_KILLS") ? std::atoi(std::getenv("ZD_CRASH_KILLS")) : 250;
    dm = nullptr;  // this process only inspects the file
    dataModule.reset();
    DCOMCnction.attach(nullptr);
    connection.reset();
    // The children's environment, never left to the tests after this one.
    struct Environment {
        ~Environment() {
            ::unsetenv(kDatabaseVariable);
            ::unsetenv(kSeedVariable);
        }
    } environment;
    ::setenv(kDatabaseVariable, path.c_str(), 1);
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMs(0, 60);
    int killsWithProgress = 0;
    long long linesBefore = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        ::setenv(kSeedVariable, std::to_string(kill).c_str(), 1);
        {
            ChildProcess child({"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                "--gtest_filter=LineCrashChild.DISABLED_WorksUntilKilled"});
            std::optional<std::string> line;
            while ((line = child.readLine(10s)) && *line != "ready") {}
            ASSERT_TRUE(line) << "the child never got ready";
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
            child.signal(SIGKILL);
        }
        const Findings found = inspect(path);
        ASSERT_EQ(found.integrity, "ok");
        ASSERT_EQ(found.orphanLines, 0);
        ASSERT_EQ(found.headersOutOfStep, 0);
        if (found.lines != linesBefore) ++killsWithProgress;
        linesBefore = found.lines;
    }
    removeChildLeftovers();
    // The children did work between the kills, or the test proves nothing.
    EXPECT_GT(killsWithProgress, kills / 2);
    std::printf("%d kills, %d of them after the lines had changed\n", kills, killsWithProgress);
}

}  // namespace
}  // namespace zd::test
