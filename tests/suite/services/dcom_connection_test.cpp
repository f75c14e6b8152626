/*
 * Checks how an SDCOMConnection gets its server object, either by opening a database with connect
 * or by borrowing one with attach, and what it reports when it has none. The SuiteDatabase fixture
 * supplies `connection`, already open, and the path of its file; tests that need another state
 * make an object of their own. Failures are compared by their exact Spanish text through
 * messageOf.
 */
#include "suite/services/dcom_connection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/error.h"
#include "suite_fixture.h"

namespace zd::suite {
namespace {

// An action that does not throw gives the marker text, which matches no expected message, so a
// missing error fails the comparison. Exceptions other than Error pass through and fail the test.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e.message();
    }
    return "(sin error)";
}

using DcomConnection = SuiteDatabase;

// The row is stored through the fixture and read through `other`, which shows that both use the
// same file.
TEST_F(DcomConnection, SqliteInAnyLetterCaseOpensTheAliasFile) {
    SDCOMConnection other;
    other.connect("SQLite", path());
    ASSERT_TRUE(other.connected());
    exec("INSERT INTO GN_EMPRE (COD_EMPR, NOM_EMPR) VALUES (1, 'Colegio Andino')");
    const server::ResultSet rows =
        other.server().open("DtsPGnEmpre", "SELECT NOM_EMPR FROM GN_EMPRE", {});
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0].asString(), "Colegio Andino");
}

TEST_F(DcomConnection, LateBoundCallsReachTheServerObject) {
    const Value now = connection.callServer("BuscarFechaServidor");
    EXPECT_EQ(now.kind(), Value::Kind::DateTime);
    // The values count days, so 1/24 allows one hour of difference.
    EXPECT_NEAR(now.asFloat(), DateTime::now().days, 1.0 / 24);
}

TEST_F(DcomConnection, AMissingDatabaseIsReportedAndNeverCreated) {
    // SQLite can create a file that is not there when it opens it, hence the check afterwards that
    // none has appeared.
    const std::string missing = path() + ".falta";
    EXPECT_EQ(messageOf([&] { connection.connect("sqlite", missing); }),
              "No se encontró la base de datos '" + missing + "'");
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A folder does exist, so testing for existence alone would let it through; it must be refused
    // with the same message as a missing file.
    const std::string folder = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(messageOf([&] { connection.connect("sqlite", folder); }),
              "No se encontró la base de datos '" + folder + "'");

    // The connection in use stays in use.
    ASSERT_TRUE(connection.connected());
    EXPECT_NO_THROW(connection.server().open("DtsPGnEmpre", "SELECT COD_EMPR FROM GN_EMPRE", {}));
}

TEST_F(DcomConnection, OtherProtocolsAreRefused) {
    SDCOMConnection other;
    // The path is a valid database, so only the protocol can be the reason for the refusal.
    EXPECT_EQ(messageOf([&] { other.connect("DCOM", path()); }),
              "Protocolo de conexión no soportado: 'DCOM'");
    EXPECT_FALSE(other.connected());
}

TEST_F(DcomConnection, WithoutAServerEveryUseIsASpanishError) {
    SDCOMConnection none;
    EXPECT_FALSE(none.connected());
    EXPECT_EQ(messageOf([&] { none.server(); }), "No hay conexión con el servidor de aplicaciones");
    EXPECT_EQ(messageOf([&] { none.callServer("BuscarFechaServidor"); }),
              "No hay conexión con el servidor de aplicaciones");
}

// The equal addresses show that attach keeps a pointer to the lender's server, which must
// therefore outlive its use here. Attaching nullptr lets go of it without closing it.
TEST_F(DcomConnection, AttachUsesAConnectionItDoesNotOwn) {
    SDCOMConnection borrowing;
    borrowing.attach(&connection.server());
    EXPECT_TRUE(borrowing.connected());
    EXPECT_EQ(&borrowing.server(), &connection.server());
    borrowing.attach(nullptr);
    EXPECT_FALSE(borrowing.connected());
    // The lender's connection is untouched.
    EXPECT_NO_THROW(connection.server().open("DtsPGnEmpre", "SELECT COD_EMPR FROM GN_EMPRE", {}));
}

}  // namespace
}  // namespace zd::suite
