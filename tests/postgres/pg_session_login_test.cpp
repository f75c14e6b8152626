// The session selects the PostgreSQL server by its protocol, and its user and password are
// the database login; the password is wiped once used.
#include "pg_fixture.h"
#include "suite/services/dcom_connection.h"

namespace zd::test {
namespace {

class PostgresSession : public PgServerTest {
protected:
    void SetUp() override {
        PgServerTest::SetUp();
        if (IsSkipped()) return;
        role = "zd_session_" + database->name();
        // The role name is not quoted, so PostgreSQL folds it to lower case; the comparison with
        // current_user below needs a name without capitals.
        PgTestDatabase::admin("CREATE ROLE " + role + " LOGIN PASSWORD 'clave de sesión'");
        // The grant reaches only tables that exist now, so it has to come after the base SetUp.
        PgTestDatabase::admin("GRANT ALL ON ALL TABLES IN SCHEMA public TO " + role);
    }
    void TearDown() override {
        // The role stays empty when the test was skipped, and then there is nothing to drop.
        if (!role.empty()) {
            db.reset();
            database.reset();  // its connections end with it
            // PostgreSQL refuses to drop a role that still holds privileges on tables, so the
            // database with the granted tables has to go first. Roles belong to the whole cluster
            // and would otherwise outlive the test.
            PgTestDatabase::admin("DROP ROLE IF EXISTS " + role);
        }
        PgServerTest::TearDown();
    }
    std::string role;
};

TEST_F(PostgresSession, TheProtocolInAnyCaseConnectsWithTheSessionsLoginAndWipesThePassword) {
    suite::SDCOMConnection connection;
    std::string password = "clave de sesión";
    // The blanks and capitals around the protocol name are deliberate: both must be ignored when
    // the server is chosen.
    connection.connect(" POSTGRESQL ", database->uri, role, &password);
    EXPECT_TRUE(password.empty());
    ASSERT_TRUE(connection.connected());
    // The server itself names the login in use, which shows that the session did not fall back on
    // the URI's own user.
    EXPECT_EQ(connection.server().open("DtsPGeneral", "SELECT current_user", {}).rows[0][0],
              Value(role));
    EXPECT_EQ(connection.callServer("BuscarFechaServidor").kind(), Value::Kind::DateTime);
}

TEST_F(PostgresSession, AWrongPasswordIsToldInSpanishAndLeavesNoConnection) {
    suite::SDCOMConnection connection;
    std::string password = "otra clave";
    const std::string message =
        refusal([&] { connection.connect("PostgreSQL", database->uri, role, &password); });
    EXPECT_NE(message.find("el usuario o la contraseña no son válidos"), std::string::npos)
        << message;
    // The message must not repeat the password that was tried.
    EXPECT_EQ(message.find("otra clave"), std::string::npos);
    EXPECT_TRUE(password.empty());
    EXPECT_FALSE(connection.connected());
}

}  // namespace
}  // namespace zd::test
