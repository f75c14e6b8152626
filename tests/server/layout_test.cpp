// The layout of an embedded database checked when it is opened: a file of the first layout is
// brought up in one transaction (the tables the module added, the notes' company, the levels'
// upkeep), a file that lacks more, or is newer, is refused naming what does not fit, and a
// refusal or a failure while bringing it up leaves the file as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/failure_cause.h"
#include "server/backends.h"
#include "server/schema/schema.h"
#include "support/faulty_vfs.h"
#include "support/ordinary_user.h"
#include "support/stderr_capture.h"
#include "support/temp_database.h"

namespace zd::server {
namespace {

// Raw access to the file, beside the server (set-up and checks only).
class RawFile {
public:
    explicit RawFile(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~RawFile() { sqlite3_close_v2(db_); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;
    void run(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // The rows of a query, each row's columns joined by '|'.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> found;
        sqlite3_exec(
            db_, sql.c_str(),
            [](void* out, int n, char** values, char**) {
                std::string row;
                for (int i = 0; i < n; ++i)
                    row += (i ? "|" : "") + std::string(values[i] ? values[i] : "");
                static_cast<std::vector<std::string>*>(out)->push_back(row);
                return 0;
            },
            &found, nullptr);
        return found;
    }

private:
    sqlite3* db_ = nullptr;
};

// A file of the first layout: notes without company, no synchronisation history, no upkeep
// of the levels; companies 1 and 3, teacher 1001 in company 1 only, 2002 in both.
class FirstLayout : public ::testing::Test {
protected:
    FirstLayout() {
        RawFile raw(file.path);
        raw.run(
            "DROP TRIGGER NM_DHODO_NIVELES_AL_INSERTAR; DROP TRIGGER NM_DHODO_NIVELES_AL_CAMBIAR;"
            "DROP TABLE NM_HSDOC; DROP TABLE GN_NOTAS;"
            "CREATE TABLE GN_NOTAS (NOM_FORM VARCHAR(60) NOT NULL, LLA_REGI VARCHAR(100) NOT "
            "NULL, NUM_NOTA INTEGER NOT NULL, COD_USUA CHAR(8) COLLATE RTRIM, FEC_NOTA DATETIME "
            "NOT NULL, TXT_NOTA VARCHAR(4000) NOT NULL, PRIMARY KEY (NOM_FORM, LLA_REGI, "
            "NUM_NOTA));"
            "INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR) VALUES (1, 'Uno'), (3, 'Tres');"
            "INSERT INTO BI_EMPLE (COD_EMPR, COD_EMPL) VALUES (1, 1001), (1, 2002), (3, 2002);"
            "INSERT INTO GN_NOTAS VALUES ('FrmDiZoduv', '1001', 1, 'NOMINA', 46000, 'De 1001'),"
            " ('FrmDiZoduv', '2002', 1, 'NOMINA', 46000, 'De 2002'),"
            " ('FrmDiZoduv', '', 1, 'ADMIN', 46000, 'De la forma'),"
            " ('FrmOtra', 'ABC', 1, 'ADMIN', 46000, 'De otra clave');"
            "PRAGMA user_version = 1;");
    }
    std::string refusal(const std::function<void()>& open) {
        const test::StderrCapture quiet;
        try {
            open();
        } catch (const Error& e) {
            detail = e.detail();
            return e.message();
        }
        return "opened";
    }
    std::string layoutRefusal() const {
        return "No se pudo abrir la base de datos '" + file.path +
               "': " + causeMessage(FailureCause::SchemaMismatch);
    }
    std::vector<std::string> notes() {
        return RawFile(file.path).rows(
            "SELECT COD_EMPR, LLA_REGI FROM GN_NOTAS ORDER BY LLA_REGI, COD_EMPR");
    }
    // The keys of the notes, of a table still without company.
    std::vector<std::string> keysWithoutCompany() {
        return RawFile(file.path).rows("SELECT LLA_REGI FROM GN_NOTAS ORDER BY LLA_REGI");
    }
    std::string version() { return RawFile(file.path).rows("PRAGMA user_version").at(0); }

    const test::TempDatabase file{"zd_layout"};
    std::string detail;
};

TEST_F(FirstLayout, IsBroughtUpWhenOpenedAndEachNoteGoesToTheCompanyItCanBelongTo) {
    {
        const test::StderrCapture quiet;
        openSqliteConnection(file.path);
    }
    EXPECT_EQ(version(), std::to_string(kSchemaVersion));
    // 1001 is a teacher of company 1 alone; 2002 of two companies, the form's own note and a
    // key that names no teacher could be any company's: kept in company 0, shown to none.
    EXPECT_EQ(notes(), (std::vector<std::string>{"0|", "1|1001", "0|2002", "0|ABC"}));
    RawFile raw(file.path);
    EXPECT_EQ(raw.rows("SELECT COUNT(*) FROM NM_HSDOC"), std::vector<std::string>{"0"});
    EXPECT_EQ(
        raw.rows("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY 1"),
        (std::vector<std::string>{"NM_DHODO_NIVELES_AL_CAMBIAR", "NM_DHODO_NIVELES_AL_INSERTAR"}));
    EXPECT_EQ(raw.rows("SELECT name FROM sqlite_master WHERE name LIKE 'ZD%'"),
              std::vector<std::string>{});
    // Opened again, there is nothing left to do.
    openSqliteConnection(file.path);
    EXPECT_EQ(notes().size(), 4u);
}

TEST_F(FirstLayout, WithOneCompanyEveryNoteIsThatCompanys) {
    RawFile(file.path).run("DELETE FROM GN_EMPRE WHERE COD_EMPR = 3");
    {
        const test::StderrCapture quiet;
        openSqliteConnection(file.path);
    }
    EXPECT_EQ(notes(), (std::vector<std::string>{"1|", "1|1001", "1|2002", "1|ABC"}));
}

TEST_F(FirstLayout, AFileLackingMoreThanTheModuleAddedIsRefusedAndLeftAsItWas) {
    RawFile(file.path).run(
        "ALTER TABLE NM_DDHOD DROP COLUMN COD_FRAN; ALTER TABLE NM_CONTR DROP COLUMN "
        "TIP_REMU");
    EXPECT_EQ(refusal([&] { openSqliteConnection(file.path); }), layoutRefusal());
    EXPECT_EQ(detail,
              "falta la columna NM_CONTR.TIP_REMU; falta la columna NM_DDHOD.COD_FRAN. La base "
              "de datos tiene la versión 1 de la estructura y este módulo usa la 2");
    EXPECT_EQ(version(), "1");
    EXPECT_EQ(keysWithoutCompany(), (std::vector<std::string>{"", "1001", "2002", "ABC"}));
}

TEST_F(FirstLayout, ANewerLayoutIsRefused) {
    RawFile(file.path).run("PRAGMA user_version = 7");
    EXPECT_EQ(refusal([&] { openSqliteConnection(file.path); }), layoutRefusal());
    EXPECT_EQ(detail,
              "La base de datos tiene la versión 7 de la estructura y este módulo usa la 2");
}

TEST_F(FirstLayout, AFullDiskWhileBringingItUpLeavesTheFileAsItWas) {
    test::FaultyVfs& vfs = test::FaultyVfs::installed();
    vfs.failAt(1, test::FaultyVfs::Write, true);
    const std::string message = refusal([&] { openSqliteConnection(file.path); });
    vfs.disarm();
    EXPECT_NE(message.find(causeMessage(FailureCause::DiskFull)), std::string::npos) << message;
    EXPECT_EQ(version(), "1");
    EXPECT_EQ(keysWithoutCompany(), (std::vector<std::string>{"", "1001", "2002", "ABC"}));
    EXPECT_TRUE(
        RawFile(file.path).rows("SELECT 1 FROM sqlite_master WHERE name = 'NM_HSDOC'").empty());
    {
        const test::StderrCapture quiet;
        openSqliteConnection(file.path);  // with room again, it is brought up
    }
    EXPECT_EQ(version(), std::to_string(kSchemaVersion));
}

TEST_F(FirstLayout, AFileThatMayOnlyBeReadOpensAsItIsUnlessItLacksMoreThanTheModuleAdded) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zd_layout_read_only_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string readable = (folder / "horario.sqlite").string(),
                      lacking = (folder / "incompleta.sqlite").string();
    std::filesystem::copy_file(file.path, readable);
    std::filesystem::copy_file(file.path, lacking);
    RawFile(lacking).run("ALTER TABLE NM_DDHOD DROP COLUMN COD_FRAN");
    for (const std::string& path : {readable, lacking}) ::chmod(path.c_str(), 0444);
    ::chmod(folder.c_str(), 0555);
    const int status = test::asOrdinaryUser([&] {
        const test::StderrCapture quiet;
        auto connection = openSqliteConnection(readable);
        if (!connection->readOnly()) return 1;
        if (connection->open("DtsPGeneral", "SELECT COUNT(*) FROM GN_NOTAS", {}).rows[0][0] !=
            Value(4))
            return 2;
        if (connection->open("DtsPGeneral", "PRAGMA user_version", {}).rows[0][0] != Value(1))
            return 3;
        try {
            openSqliteConnection(lacking);
            return 4;
        } catch (const Error& e) {
            if (e.detail().find("NM_DDHOD.COD_FRAN") == std::string::npos) return 5;
        }
        return 0;
    });
    ::chmod(folder.c_str(), 0755);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(status, 0) << "the check that failed";
}

TEST(CurrentLayout, AFileOfTheCurrentVersionLackingAColumnIsRefused) {
    const test::TempDatabase file("zd_layout_current");
    RawFile(file.path).run("ALTER TABLE GN_NOTAS DROP COLUMN TXT_NOTA");
    try {
        const test::StderrCapture quiet;
        openSqliteConnection(file.path);
        ADD_FAILURE() << "opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.detail(), "falta la columna GN_NOTAS.TXT_NOTA");
    }
}

}  // namespace
}  // namespace zd::server
