#pragma once
// One PostgreSQL connection: connecting with the session's login, its prepared statements
// (kept per SQL text, reused while the connection lives), transactions, and recovery from a
// lost connection.
//
// Login: the target is a libpq connection string or URI; a non-empty user and password,
// when given, are the database login (they override any in the target). The password is
// handed to libpq and our copy is wiped; libpq keeps it inside the connection only to
// reconnect. Nothing here ever writes it anywhere.
//
// A lost connection (server restart, network): the failing request throws
// kConnectionLostMessage; whatever its transaction had written was never committed, so the
// server has discarded it. The next request reconnects (the prepared statements are made
// again); when that fails too it throws "No se pudo conectar con el servidor de base de
// datos ...".
//
// A text parameter holding a NUL byte (PostgreSQL's text cannot hold one) is refused before
// its statement is sent: "Error del servidor de aplicaciones: un texto contiene un carácter
// nulo, que la base de datos no admite", and nothing of it is stored. Bytea keeps its bytes.
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <libpq-fe.h>

#include "server/postgres/pg_values.h"

namespace zd::server {

inline constexpr const char* kConnectionLostMessage =
    "Se perdió la conexión con el servidor de base de datos. La operación no se completó y "
    "no se guardó nada de ella; la próxima operación vuelve a conectarse.";

// Owns a PGresult.
class PgResult {
public:
    explicit PgResult(PGresult* r = nullptr) : r_(r) {}
    ~PgResult() { PQclear(r_); }
    PgResult(PgResult&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    PgResult& operator=(PgResult&& o) noexcept {
        std::swap(r_, o.r_);
        return *this;
    }
    PGresult* get() const { return r_; }
    PGresult* release() { return std::exchange(r_, nullptr); }  // the caller clears it
    int rows() const { return PQntuples(r_); }

private:
    PGresult* r_;
};

class PgSession {
public:
    // Throws zd::Error: "No se pudo conectar con el servidor de base de datos <database, host
    // and port>: <cause>" (pg_connect.h, pg_failure.h), "No se pudo conectar con la base de
    // datos …: el usuario o la contraseña no son válidos." when the login is refused; never
    // any other part of the target or of libpq's text, which is the redacted detail. The
    // password is wiped before returning, also on failure.
    PgSession(const std::string& target, const std::string& user, std::string& password);
    ~PgSession();
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    // A prepared statement of this connection, made on first use of the text.
    struct Prepared {
        std::string name;
        std::vector<Oid> paramTypes;  // as the server inferred them
    };
    // paramCount: the "$n" markers of the text.
    const Prepared& prepare(const std::string& sql, int paramCount, std::string_view provider);

    // Runs a prepared statement with its parameters; throws serverError (or the lost
    // connection message) unless it succeeded.
    PgResult run(const Prepared& statement, const std::vector<PgParam>& params,
                 std::string_view provider);
    // Runs a text without parameters (BEGIN, SAVEPOINT, DDL ...).
    PgResult exec(const char* sql, std::string_view provider = {});
    // Runs a prepared statement inside a savepoint of the open transaction in one round trip
    // (libpq's pipeline: SAVEPOINT, the statement, RELEASE, sync). When the statement fails
    // the savepoint is rolled back and its error thrown as run throws it: the transaction
    // goes on as it was before the statement.
    PgResult runInSavepoint(const Prepared& statement, const std::vector<PgParam>& params,
                            std::string_view provider);

    // A text with parameters, not kept prepared (catalog queries, tools, cursors); types, when
    // given, are the parameters' types (0: the server infers it).
    PgResult execParams(const std::string& sql, const std::vector<PgParam>& params,
                        std::string_view provider = {}, const std::vector<Oid>* types = nullptr);

    // Reconnects when the connection was lost; throws when it cannot.
    void ensureConnected();

    bool inTransaction() const;
    // PQTRANS_INERROR: a statement failed inside the open transaction.
    bool transactionFailed() const;

    PGconn* raw() const { return conn_; }

private:
    PgResult check(PGresult* r, std::string_view provider);
    void configure();
    void forgetStatements();

    std::string described_;   // database, host and port, for the messages of a reconnection
    int connectTimeout_ = 0;  // seconds, the target's connect_timeout (0: none)
    PGconn* conn_ = nullptr;
    std::size_t capacity_ = 256;
    std::size_t made_ = 0;  // statement names are "zd<n>"
    struct Entry {
        std::string sql;
        Prepared statement;
    };
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

// The target for messages: host, port and database only (never a password).
std::string describePgTarget(const std::string& target);

}  // namespace zd::server
