// A database this process may not write — the file or its folder without write permission
// — opens for reading: queries work, and every change is refused before anything is tried,
// with one Spanish message. Both journal modes: a rollback-journal file, and a WAL file
// whose index (-shm) cannot be made in the read-only folder.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <sqlite3.h>

#include "platform/core/error.h"
#include "platform/core/failure_cause.h"
#include "platform/db/client_dataset.h"
#include "server/backends.h"
#include "server/database_tools.h"
#include "support/ordinary_user.h"

namespace zd::test {
namespace {

// The message of the zd::Error `action` raises; "" when none.
std::string refusal(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

TEST(ReadOnlyDatabase, BrowsesAndRefusesEveryChangeUpFrontInBothJournalModes) {
    for (const char* journal : {"DELETE", "WAL"}) {
        const std::string mode = journal;
        SCOPED_TRACE(mode);
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("zd_read_only_" + mode + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        const std::string path = (folder / "horario.sqlite").string();
        server::createSchema(path);
        {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            const std::string setup = "PRAGMA journal_mode = " + mode +
                                      "; INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR) VALUES (1, "
                                      "'Colegio')";
            ASSERT_EQ(sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);  // a clean close leaves neither -wal nor -shm
        }
        ASSERT_FALSE(std::filesystem::exists(path + "-shm"));
        chmod(path.c_str(), 0444);
        chmod(folder.c_str(), 0555);

        const int status = asOrdinaryUser([&] {
            auto connection = server::openSqliteConnection(path);
            if (!connection->readOnly()) return 1;
            db::ClientDataSet companies("Empresas");
            companies.providerName = "DtsPGeneral";
            companies.remoteServer = connection.get();
            companies.setCommandText("SELECT COD_EMPR, NOM_EMPR FROM GN_EMPRE");
            companies.open();
            if (companies.recordCount() != 1) return 2;
            const std::string message = readOnlyRefusal();
            if (refusal([&] { companies.edit(); }) != message) return 3;
            if (refusal([&] { companies.append(); }) != message) return 4;
            if (refusal([&] { companies.remove(); }) != message) return 5;
            if (companies.state() != db::DataSetState::Browse) return 6;
            if (refusal([&] {
                    connection->execute("DtsPGeneral", "UPDATE GN_EMPRE SET NOM_EMPR = 'x'", {});
                }) != message)
                return 7;
            if (refusal([&] { connection->beginTransaction(); }) != message) return 8;
            if (connection->inTransaction()) return 9;
            return 0;
        });
        EXPECT_EQ(status, 0) << "the check that failed (see asOrdinaryUser)";
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));

        chmod(folder.c_str(), 0755);
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace zd::test
