#include "server/postgres/pg_session.h"

#include <cstring>

#include "platform/core/error.h"
#include "platform/core/failure_cause.h"
#include "platform/core/text.h"
#include "server/sql/server_error.h"

namespace zd::server {

namespace {

void wipe(std::string& secret) {
    if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

std::string firstLine(const char* message) {
    std::string text = message ? message : "";
    const auto end = text.find('\n');
    if (end != std::string::npos) text.erase(end);
    return trim(text);
}

bool loginRefused(const std::string& cause) {
    return cause.find("password authentication failed") != std::string::npos ||
           cause.find("no password supplied") != std::string::npos ||
           cause.find("authentication failed") != std::string::npos;
}

std::string stateOf(const PGresult* r) {
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return state ? state : "";
}

std::string spanishCause(const PGresult* r, PGconn* conn) {
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const std::string message = primary ? primary : firstLine(PQerrorMessage(conn));
    const std::string state = stateOf(r);
    if (state == "23505") return "ya existe un registro con la misma llave (" + message + ")";
    if (state == "40001" || state == "40P01" || state == "55P03")
        return "la base de datos está ocupada por otro usuario; intente de nuevo (" + message + ")";
    if (state == "42501")
        return "el usuario no tiene permiso para esta operación en la base de datos (" + message +
               ")";
    if (state == "25P02")
        return "la transacción se anuló por un error anterior; no se guardó nada de ella (" +
               message + ")";
    if (state == "42P01" || state == "42703")  // a table or column missing
        return causeMessage(FailureCause::SchemaMismatch) + " (" + message + ")";
    if (state == "22001")
        return "un valor es más largo de lo que admite su columna (" + message + ")";
    return message;
}

// PostgreSQL's text cannot hold a NUL byte and libpq would cut a text parameter at the
// first one, storing or comparing a shortened value: such a statement is not sent at all.
// Bytea parameters travel as their bytes and may hold any.
void refuseNulInText(const std::vector<PgParam>& params, std::string_view provider) {
    for (const PgParam& p : params)
        if (!p.binary && p.value && p.value->find('\0') != std::string::npos)
            throw serverError("un texto contiene un carácter nulo, que la base de datos no admite",
                              provider);
}

}  // namespace

std::string describePgTarget(const std::string& target) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(target.c_str(), &error);
    if (!options) {
        PQfreemem(error);
        return "(cadena de conexión no válida)";
    }
    std::string host, port, dbname;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val) continue;
        if (std::strcmp(o->keyword, "host") == 0) host = o->val;
        if (std::strcmp(o->keyword, "port") == 0) port = o->val;
        if (std::strcmp(o->keyword, "dbname") == 0) dbname = o->val;
    }
    PQconninfoFree(options);
    std::string text = dbname.empty() ? "(predeterminada)" : dbname;
    if (!host.empty() || !port.empty())
        text += " en " + (host.empty() ? std::string("localhost") : host) +
                (port.empty() ? "" : ":" + port);
    return text;
}

PgSession::PgSession(const std::string& target, const std::string& user, std::string& password) {
    std::vector<const char*> keys = {"dbname", "client_encoding", "application_name"};
    std::vector<const char*> values = {target.c_str(), "UTF8", "Horario de Docentes"};
    if (!user.empty()) {
        keys.push_back("user");
        values.push_back(user.c_str());
    }
    if (!password.empty()) {
        keys.push_back("password");
        values.push_back(password.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    conn_ = PQconnectdbParams(keys.data(), values.data(), 1);
    wipe(password);
    if (!conn_)
        throw Error("No se pudo conectar con el servidor de base de datos: memoria insuficiente");
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string cause = firstLine(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        if (loginRefused(cause))
            throw Error("No se pudo conectar con la base de datos " + describePgTarget(target) +
                        ": el usuario o la contraseña no son válidos.");
        throw Error("No se pudo conectar con el servidor de base de datos " +
                    describePgTarget(target) + ": " + cause);
    }
    try {
        configure();
    } catch (...) {
        PQfinish(conn_);
        conn_ = nullptr;
        throw;
    }
}

PgSession::~PgSession() {
    PQfinish(conn_);  // an open transaction is rolled back by the server
}

void PgSession::configure() {
    // Dates as the value conversions expect them; the session's own clock zone stays.
    check(PQexec(conn_, "SET DateStyle TO ISO, YMD; SET IntervalStyle TO postgres"), {});
}

void PgSession::forgetStatements() {
    index_.clear();
    entries_.clear();
}

void PgSession::ensureConnected() {
    if (PQstatus(conn_) == CONNECTION_OK) return;
    forgetStatements();
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        throw Error("No se pudo conectar con el servidor de base de datos: " +
                    firstLine(PQerrorMessage(conn_)));
    configure();
}

PgResult PgSession::check(PGresult* raw, std::string_view provider) {
    PgResult r(raw);
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return r;
    if (PQstatus(conn_) == CONNECTION_BAD) {
        forgetStatements();
        throw Error(kConnectionLostMessage);
    }
    throw serverError(spanishCause(raw, conn_), provider);
}

const PgSession::Prepared& PgSession::prepare(const std::string& sql, int paramCount,
                                              std::string_view provider) {
    if (auto found = index_.find(sql); found != index_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->statement;
    }
    Prepared made{"zd" + std::to_string(++made_), {}};
    PGresult* raw = PQprepare(conn_, made.name.c_str(), sql.c_str(), 0, nullptr);
    if (raw && PQresultStatus(raw) == PGRES_FATAL_ERROR && stateOf(raw) == "42P18" &&
        !inTransaction()) {
        // A parameter whose type the text does not tell (":p IS NULL"): taken as text.
        PQclear(raw);
        const std::vector<Oid> asText(static_cast<std::size_t>(paramCount), pgtype::Text);
        raw = PQprepare(conn_, made.name.c_str(), sql.c_str(), paramCount, asText.data());
    }
    check(raw, provider);
    PgResult described = check(PQdescribePrepared(conn_, made.name.c_str()), provider);
    for (int i = 0; i < PQnparams(described.get()); ++i)
        made.paramTypes.push_back(PQparamtype(described.get(), i));

    entries_.push_front({sql, std::move(made)});
    index_.emplace(entries_.front().sql, entries_.begin());
    if (entries_.size() > capacity_) {
        const std::string deallocate = "DEALLOCATE " + entries_.back().statement.name;
        index_.erase(entries_.back().sql);
        entries_.pop_back();
        PQclear(PQexec(conn_, deallocate.c_str()));
    }
    return entries_.front().statement;
}

PgResult PgSession::run(const Prepared& statement, const std::vector<PgParam>& params,
                        std::string_view provider) {
    refuseNulInText(params, provider);
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const PgParam& p : params) {
        values.push_back(p.value ? p.value->data() : nullptr);
        lengths.push_back(p.value ? static_cast<int>(p.value->size()) : 0);
        formats.push_back(p.binary ? 1 : 0);
    }
    return check(PQexecPrepared(conn_, statement.name.c_str(), static_cast<int>(params.size()),
                                values.data(), lengths.data(), formats.data(), 0),
                 provider);
}

PgResult PgSession::exec(const char* sql, std::string_view provider) {
    return check(PQexec(conn_, sql), provider);
}

PgResult PgSession::execParams(const std::string& sql, const std::vector<PgParam>& params,
                               std::string_view provider, const std::vector<Oid>* given) {
    refuseNulInText(params, provider);
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    std::vector<Oid> types;
    for (std::size_t i = 0; i < params.size(); ++i) {
        const PgParam& p = params[i];
        values.push_back(p.value ? p.value->data() : nullptr);
        lengths.push_back(p.value ? static_cast<int>(p.value->size()) : 0);
        formats.push_back(p.binary ? 1 : 0);
        types.push_back(p.binary ? pgtype::Bytea : given && i < given->size() ? (*given)[i] : 0);
    }
    return check(PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), types.data(),
                              values.data(), lengths.data(), formats.data(), 0),
                 provider);
}

bool PgSession::inTransaction() const {
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

bool PgSession::transactionFailed() const {
    return PQtransactionStatus(conn_) == PQTRANS_INERROR;
}

}  // namespace zd::server
