// PostgreSQL failures as the clerk and the administrator see them: every connection failure
// told in Spanish by its cause with no part of the connection text (never the password, in
// the message, the detail, standard error or the log), statement failures told by their
// SQLSTATE with the server's text as the detail only, and a second statement refused.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>

#include "pg_fixture.h"
#include "platform/core/failure_cause.h"
#include "platform/core/failure_log.h"
#include "server/sql/server_error.h"
#include "support/program_run.h"
#include "support/stderr_capture.h"

namespace zd::test {
namespace {

std::string logText() {
    std::ifstream in(failureLogPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A TCP port on the loopback that accepts connections and never answers.
class SilentServer {
public:
    SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socket_, 4) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("no silent server");
        port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(socket_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    int port = 0;

private:
    int socket_;
};

class PostgresFailures : public PgServerTest {
protected:
    void TearDown() override {
        if (!role.empty()) {
            db.reset();
            database.reset();
            PgTestDatabase::admin("DROP ROLE IF EXISTS " + role);
        }
        PgServerTest::TearDown();
    }
    // The cluster's socket folder and port, as "host=…&port=…".
    static std::string socketQuery() {
        const std::string uri = PgTestDatabase::clusterUri();
        std::string query = uri.substr(uri.find('?') + 1);
        const auto user = query.find("&user=");
        return user == std::string::npos ? query : query.substr(0, user);
    }
    std::string role;
};

TEST_F(PostgresFailures, AConnectionFailureIsToldByItsCauseAndNeverShowsTheConnectionText) {
    role = "zd_fallos_" + database->name();
    PgTestDatabase::admin("CREATE ROLE " + role + " LOGIN PASSWORD 'clave buena'");
    const std::string socket = socketQuery();
    const std::string db = database->name();
    const SilentServer silent;
    const std::string invalidTarget = "la cadena de conexión no es válida";
    const std::string unreachable = causeMessage(FailureCause::Unreachable);
    const std::string login = "el usuario o la contraseña no son válidos";
    struct Case {
        std::string target;
        std::string user, password;  // the session's login
        std::string cause;
        std::vector<std::string> secrets;
    };
    const std::vector<Case> cases = {
        {"postgresql://ADMIN:Lim%zzSecreto@localhost/horario",
         {},
         {},
         invalidTarget,
         {"Lim%zzSecreto", "zzSecreto"}},
        {"postgresql://u:Sec%20reto1@[::1/x", {}, {}, invalidTarget, {"Sec%20reto1", "reto1"}},
        {"postgresql://ADMIN:Lim@zzSecreto2@localhost/horario",
         {},
         {},
         unreachable,
         {"zzSecreto2", "Lim"}},
        {"postgresql://u:Secreto3@127.0.0.1:1/horario", {}, {}, unreachable, {"Secreto3"}},
        {"postgresql:///" + db + "?" + socket + "&sslmode=Secreto4",
         {},
         {},
         unreachable,
         {"Secreto4"}},
        {"postgresql:///zd_no_existe?" + socket + "&user=zdtest&password=Secreto5",
         {},
         {},
         "la base de datos no existe en el servidor",
         {"Secreto5"}},
        {database->uri, role, "Secreto6", login, {"Secreto6"}},
        {"postgresql://" + role + ":Secreto7@/" + db + "?" + socket, {}, {}, login, {"Secreto7"}},
        {"postgresql:///" + db + "?" + socket + "&user=" + role, {}, {}, login, {}},
        {"postgresql://u:Secreto8@127.0.0.1:" + std::to_string(silent.port) +
             "/horario?connect_timeout=2",
         {},
         {},
         causeMessage(FailureCause::Timeout),
         {"Secreto8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::size_t logged = logText().size();
        std::string message = "connected", detail;
        {
            const StderrCapture stderrText;
            try {
                server::openPostgresConnection(c.target, c.user, c.password);
            } catch (const Error& e) {
                message = e.message();
                detail = e.detail();
            }
            const std::string told = stderrText.text() + logText().substr(logged);
            EXPECT_NE(told.find(message), std::string::npos) << told;  // logged, and on stderr
            EXPECT_NE(told.find(detail.substr(0, 20)), std::string::npos) << told;
            for (const std::string& secret : c.secrets) {
                EXPECT_EQ(message.find(secret), std::string::npos) << message;
                EXPECT_EQ(detail.find(secret), std::string::npos) << detail;
                EXPECT_EQ(told.find(secret), std::string::npos) << told;
            }
        }
        EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        EXPECT_EQ(message.rfind("No se pudo conectar con ", 0), 0u) << message;
        for (const char* english : {"failed", "could not", "invalid", "FATAL", "connection"})
            EXPECT_EQ(message.find(english), std::string::npos) << message;
        EXPECT_FALSE(detail.empty());
    }
}

TEST_F(PostgresFailures, TheProgramsNeverPrintOrLogThePasswordOfATarget) {
    const std::string wrongLogin =
        "postgresql://NADIE:Secreto9@/" + database->name() + "?" + socketQuery();
    struct Case {
        const char* program;
        std::string arguments;
        const char* cause;
        const char* secret;
    };
    for (const Case& c : {
             Case{"zdserver", "show --db 'postgresql://ADMIN:Lim%zzSecreto@localhost/horario'",
                  "la cadena de conexión no es válida", "zzSecreto"},
             Case{"zdserver", "show --db '" + wrongLogin + "'",
                  "el usuario o la contraseña no son válidos", "Secreto9"},
             Case{"zdhost", "--db '" + wrongLogin + "' --exit-after-load",
                  "el usuario o la contraseña no son válidos", "Secreto9"},
         }) {
        SCOPED_TRACE(c.arguments);
        const std::size_t logged = logText().size();
        const ProgramRun run = runProgram(c.program, c.arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.cause), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(c.secret), std::string::npos) << run.output;
        const std::string log = logText().substr(logged);
        EXPECT_NE(log.find(c.cause), std::string::npos) << log;  // the child's entry
        EXPECT_EQ(log.find(c.secret), std::string::npos) << log;
    }
}

TEST_F(PostgresFailures, AStatementFailureIsToldByItsSqlstateWithTheServersTextAsDetailOnly) {
    struct Case {
        std::string sql;
        std::string cause;
        std::string sqlstate;
    };
    for (const Case& c : {
             Case{"SELEC 1", "la base de datos no acepta la sentencia SQL", "42601"},
             Case{"SELECT X FROM NO_EXISTE", causeMessage(FailureCause::SchemaMismatch), "42P01"},
             Case{"INSERT INTO GN_EMPRE (COD_EMPR) VALUES (1)",
                  causeMessage(FailureCause::Duplicate), "23505"},
             Case{"INSERT INTO BI_EMPLE (COD_EMPR) VALUES (1)",
                  "un valor no cumple una regla de la base de datos (un dato obligatorio, una "
                  "referencia o una condición)",
                  "23502"},
             Case{"SELECT 1 / 0", "un valor no es válido para la operación o para su columna",
                  "22012"},
             Case{"SELECT pg_sleep(30)",
                  "el servidor de base de datos canceló la operación; intente de nuevo", "57014"},
         }) {
        SCOPED_TRACE(c.sql);
        exec("SET statement_timeout = 1");  // only pg_sleep lasts long enough to meet it
        try {
            exec(c.sql);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), "Error del servidor de aplicaciones: " + c.cause +
                                       " (proveedor DtsPGeneral)");
            EXPECT_EQ(e.detail().rfind("PostgreSQL " + c.sqlstate + ": ", 0), 0u) << e.detail();
        }
        exec("SET statement_timeout = 0");
    }
}

TEST_F(PostgresFailures, ASecondStatementInOneTextIsRefusedOnEveryPathAndNothingOfItRuns) {
    const std::string refused =
        "Error del servidor de aplicaciones: " + std::string(server::kSecondStatementCause) +
        " (proveedor DtsPTemporal)";
    for (const char* text : {"DELETE FROM NM_DDHOD WHERE 1=0; DELETE FROM NM_CONTR",
                             "SELECT * FROM NM_CONTR; /* luego */ DELETE FROM NM_CONTR"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(refusal([&] { db->execute("DtsPTemporal", text, {}); }), refused);
        EXPECT_EQ(refusal([&] { db->open("DtsPTemporal", text, {}); }), refused);
        EXPECT_EQ(refusal([&] { db->openCursor("DtsPTemporal", text, {}); }), refused);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_CONTR;  -- fin"), Value(2));
}

}  // namespace
}  // namespace zd::test
