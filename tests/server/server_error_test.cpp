// Failures of the embedded backend are told by their cause, in Spanish; SQLite's own text
// is kept as the error's detail and never reaches the message.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/error.h"
#include "platform/core/failure_cause.h"
#include "server/backends.h"
#include "server/sqlite/sqlite_error.h"
#include "support/temp_database.h"

namespace zd::test {
namespace {

// A raw handle on a file of its own with one table T (A primary key).
struct RawDatabase {
    // Open flags are a parameter so that a case can take a handle that refuses writes: the
    // read-only check passes SQLITE_OPEN_READONLY over a file that an earlier handle created.
    explicit RawDatabase(const std::string& path,
                         int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
        : path(path) {
        sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
        // With extended codes on, a repeated key is reported as SQLITE_CONSTRAINT_PRIMARYKEY
        // instead of the plain SQLITE_CONSTRAINT, so the cause has to be found from the finer
        // codes too.
        sqlite3_extended_result_codes(db, 1);
    }
    ~RawDatabase() { sqlite3_close_v2(db); }
    // No error buffer is asked for: the code and text of a failure stay on the handle, where
    // serverError reads them, until the next call on that handle replaces them.
    int run(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    std::string path;
    sqlite3* db = nullptr;
};

// The process id keeps test runs that share the temporary folder apart. Leftovers are removed with
// their side files, because a stale "-wal" or "-journal" would be taken as belonging to the new
// database.
std::string tempPath(const std::string& name) {
    const std::string path =
        (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()) + ".db"))
            .string();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix);
    return path;
}

TEST(ServerErrors, EachFailureIsToldByItsCauseWithSqlitesTextOnlyAsDetail) {
    // One file serves all the cases; its set-up handle is closed by the inner scope before the
    // first case opens its own.
    const std::string path = tempPath("zd_server_errors");
    {
        RawDatabase setup(path);
        ASSERT_EQ(setup.run("CREATE TABLE T (A INTEGER PRIMARY KEY, B TEXT); INSERT INTO T "
                            "VALUES (1, 'x')"),
                  SQLITE_OK);
    }
    struct Case {
        const char* name;
        std::function<void(RawDatabase&)> fail;  // leaves the failure on the handle
        FailureCause cause;
        const char* sqliteText;  // part of SQLite's own message
    };
    const Case cases[] = {
        {"missing table", [](RawDatabase& d) { d.run("SELECT * FROM NM_NADA"); },
         FailureCause::SchemaMismatch, "no such table"},
        {"missing column", [](RawDatabase& d) { d.run("SELECT COD_NADA FROM T"); },
         FailureCause::SchemaMismatch, "no such column"},
        {"insert into a missing column",
         [](RawDatabase& d) { d.run("INSERT INTO T (A, COD_NADA) VALUES (2, 1)"); },
         FailureCause::SchemaMismatch, "has no column named"},
        {"duplicate key", [](RawDatabase& d) { d.run("INSERT INTO T VALUES (1, 'y')"); },
         FailureCause::Duplicate, "UNIQUE constraint failed"},
        {"syntax", [](RawDatabase& d) { d.run("SELEC 1"); }, FailureCause::Refused, "syntax error"},
        {"disk full",
         [](RawDatabase& d) {
             // The file already fills two pages, the schema's and the root of T, so the limit
             // leaves no room to grow; 100000 bytes need about 25 pages of the default 4096. The
             // limit belongs to this connection and is not stored in the file, so later cases can
             // still write.
             d.run("PRAGMA max_page_count = 2");
             d.run("INSERT INTO T VALUES (3, zeroblob(100000))");
         },
         FailureCause::DiskFull, "full"},
        {"busy",
         [&](RawDatabase& d) {
             // The second handle takes the write lock first. With no busy timeout set on d, its
             // BEGIN IMMEDIATE fails at once instead of waiting, and the other handle's ROLLBACK
             // leaves the error recorded on d untouched.
             RawDatabase other(path);
             other.run("BEGIN IMMEDIATE");
             d.run("BEGIN IMMEDIATE");
             other.run("ROLLBACK");
         },
         FailureCause::Busy, "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawDatabase d(path);
        c.fail(d);
        const Error e = server::serverError(d.db, "DtsPGeneral");
        EXPECT_EQ(e.message(), "Error del servidor de aplicaciones: " + causeMessage(c.cause) +
                                   " (proveedor DtsPGeneral)");
        EXPECT_NE(e.detail().find(c.sqliteText), std::string::npos) << e.detail();
        EXPECT_EQ(e.message().find(c.sqliteText), std::string::npos);
    }
    {
        SCOPED_TRACE("read-only handle");
        RawDatabase d(path, SQLITE_OPEN_READONLY);
        d.run("DELETE FROM T");
        // Without a provider name the message ends at the cause, with no "(proveedor ...)" after
        // it.
        EXPECT_EQ(server::serverError(d.db).message(),
                  "Error del servidor de aplicaciones: " + causeMessage(FailureCause::ReadOnly));
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix);
}

TEST(ServerErrors, AFileThatIsNoDatabaseOrLacksTheTablesSaysSoInSpanish) {
    const std::string garbage = tempPath("zd_not_a_database");
    // The temporary stream closes at the end of the statement, so all 4096 bytes are on disk
    // before the open. SQLite looks at a file's header only when it first reads it, so the refusal
    // has to come from a read made while connecting.
    std::ofstream(garbage) << std::string(4096, 'x');
    try {
        server::openSqliteConnection(garbage);
        ADD_FAILURE() << "opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "No se pudo abrir la base de datos '" + garbage +
                                   "': " + causeMessage(FailureCause::Corrupt));
        EXPECT_NE(e.detail().find("not a database"), std::string::npos) << e.detail();
    }
    std::filesystem::remove(garbage);

    // A database without the module's tables: refused when it is opened, naming what it
    // lacks, and left as it was.
    const std::string empty = tempPath("zd_empty_database");
    {
        RawDatabase create(empty);
        create.run("CREATE TABLE OTRA (X)");
    }
    try {
        server::openSqliteConnection(empty);
        ADD_FAILURE() << "opened a database without the module's tables";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "No se pudo abrir la base de datos '" + empty +
                                   "': la base de datos no corresponde a esta versión del módulo");
        // rfind with position 0 tests a prefix: the detail must begin with these two missing
        // tables, in this order.
        EXPECT_EQ(e.detail().rfind("falta la tabla BI_CARGO; falta la tabla BI_EMPLE; ", 0), 0u)
            << e.detail();
        EXPECT_NE(e.detail().find("La base de datos tiene la versión 0 de la estructura y este "
                                  "módulo usa la 2"),
                  std::string::npos)
            << e.detail();
    }
    {
        RawDatabase after(empty);
        int objects = 0;
        // The callback counts one row per call; the comma expression returns 0 because any other
        // result would make sqlite3_exec stop.
        sqlite3_exec(
            after.db, "SELECT name FROM sqlite_master",
            [](void* count, int, char**, char**) { return ++*static_cast<int*>(count), 0; },
            &objects, nullptr);
        // Any table or index added by the refused open would raise this count above 1.
        EXPECT_EQ(objects, 1);  // OTRA alone
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(empty + suffix);
}

}  // namespace
}  // namespace zd::test
