/*
 * Keeps one libpq connection and sends the statements of the module through it. Statements are
 * prepared once per SQL text and then run by name; their results go through check, which turns a
 * failure into an exception. When check finds the connection lost it forgets the prepared
 * statements, since they lived in the server's session, and ensureConnected later opens a new one.
 * The sending methods do not reconnect by themselves, so ensureConnected has to come before them.
 */
#include "server/postgres/pg_session.h"

#include <cstring>

#include "platform/core/error.h"
#include "platform/core/failure_cause.h"
#include "platform/core/failure_log.h"
#include "platform/core/text.h"
#include "server/postgres/pg_connect.h"
#include "server/postgres/pg_failure.h"
#include "server/sql/server_error.h"

namespace zd::server {

namespace {

// The bytes are zeroed before clear(), which only drops the length. explicit_bzero is used because
// a compiler may leave out a plain memset whose result is never read.
void wipe(std::string& secret) {
    if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

// The error of a connection attempt that failed: told by its cause, the target named only by
// its database, host and port (`described`, empty for a target libpq cannot read); libpq's
// text, redacted, is the detail and goes to the log.
Error connectionError(const std::string& described, const PgFailure& failure) {
    // The leading space belongs to the name, so an unreadable target leaves no gap in the message.
    const std::string named = described.empty() ? "" : " " + described;
    const std::string message =
        failure.loginRefused
            ? "No se pudo conectar con la base de datos" + named + ": " + failure.cause + "."
            : "No se pudo conectar con el servidor de base de datos" + named + ": " + failure.cause;
    logFailure(message, failure.detail);
    return Error(message, failure.detail);
}

// libpq gives null when the result carries no SQLSTATE, and a std::string cannot be built from
// null.
std::string stateOf(const PGresult* r) {
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return state ? state : "";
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
    PgTarget parts = readPgTarget(target);
    if (!parts.readable) return "(cadena de conexión no válida)";
    // libpq ends a URI's user and password at its first '@': a host or database holding one
    // may hold the rest of a password.
    const auto shown = [&parts](const std::string& part) {
        // With a raw password "pa@ss" the host is read as "ss@server"; the '@' in it makes the
        // message say "(servidor indicado)" instead.
        return part.find('@') == std::string::npos &&
               (parts.password.empty() || part.find(parts.password) == std::string::npos);
    };
    std::string text = parts.dbname.empty()  ? "(predeterminada)"
                       : shown(parts.dbname) ? parts.dbname
                                             : "(indicada)";
    if (!parts.host.empty() || !parts.port.empty()) {
        const std::string host = parts.host.empty()  ? std::string("localhost")
                                 : shown(parts.host) ? parts.host
                                                     : "(servidor indicado)";
        text += " en " + host + (parts.port.empty() || !shown(parts.port) ? "" : ":" + parts.port);
    }
    wipe(parts.password);
    return text;
}

PgSession::PgSession(const std::string& target, const std::string& user, std::string& password)
    : described_(describePgTarget(target)) {
    PgTarget parts = readPgTarget(target, password);
    if (!parts.readable) {
        wipe(password);
        throw connectionError({}, {"la cadena de conexión no es válida; revise la dirección "
                                   "de la base de datos",
                                   "libpq: " + parts.refusal});
    }
    connectTimeout_ = parts.connectTimeoutSeconds;
    // The two lists run in step and both end in a null pointer, which is how libpq finds their
    // end. They only point into target, user and password, so the password can be wiped only after
    // pgConnect returns.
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
    bool timedOut = false;
    conn_ = pgConnect(keys.data(), values.data(), connectTimeout_, timedOut);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // The failure is built while the connection and the passwords still exist, because it is
        // made from them; only then are they wiped and closed.
        const PgFailure failure =
            pgConnectionFailure(conn_, timedOut, {password, parts.password, target});
        wipe(password);
        wipe(parts.password);
        PQfinish(conn_);
        conn_ = nullptr;
        throw connectionError(described_, failure);
    }
    wipe(password);
    wipe(parts.password);
    // The destructor does not run for a constructor that throws, so the connection has to be
    // closed here.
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

// SET lasts only as long as the server's session, so this runs after a reconnection as well as
// after the first connection.
void PgSession::configure() {
    // Dates as the value conversions expect them; the session's own clock zone stays.
    check(PQexec(conn_, "SET DateStyle TO ISO, YMD; SET IntervalStyle TO postgres"), {});
}

void PgSession::forgetStatements() {
    // The index goes first: its keys are views of the texts held in entries_.
    index_.clear();
    entries_.clear();
}

void PgSession::ensureConnected() {
    // PQstatus tells the last known state without asking the server, so a loss shows here only
    // after some request has failed.
    if (PQstatus(conn_) == CONNECTION_OK) return;
    forgetStatements();
    bool timedOut = false;
    if (!pgReconnect(conn_, connectTimeout_, timedOut))
        throw connectionError(described_, pgConnectionFailure(conn_, timedOut, {}));
    configure();
}

// Takes ownership of the result at once, so it is cleared on the throwing paths too. A null
// result, which libpq gives when it could not send or ran out of memory, counts as a fatal error.
PgResult PgSession::check(PGresult* raw, std::string_view provider) {
    PgResult r(raw);
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return r;
    // The connection is looked at before the statement's error: a loss has its own message, and
    // the statement names known here no longer exist on the server.
    if (PQstatus(conn_) == CONNECTION_BAD) {
        forgetStatements();
        const std::string detail = "libpq: " + redactConnectionText(PQerrorMessage(conn_), {});
        logFailure(kConnectionLostMessage, detail);
        throw Error(kConnectionLostMessage, detail);
    }
    const PgFailure failure = pgStatementFailure(raw, conn_);
    throw serverError(failure.cause, provider, failure.detail);
}

// Keeps the statements in order of use. The returned reference is good until its entry is dropped,
// by a later prepare that goes over the capacity or by a lost connection, so use it before
// preparing much more.
const PgSession::Prepared& PgSession::prepare(const std::string& sql, int paramCount,
                                              std::string_view provider) {
    if (auto found = index_.find(sql); found != index_.end()) {
        // splice moves the node without copying it, so the iterator and the text view in index_
        // stay valid.
        entries_.splice(entries_.begin(), entries_, found->second);
        return found->second->statement;
    }
    Prepared made{"zd" + std::to_string(++made_), {}};
    PGresult* raw = PQprepare(conn_, made.name.c_str(), sql.c_str(), 0, nullptr);
    // Outside a transaction a failed prepare leaves nothing behind and the same name can be tried
    // again. Inside one, the failure has already aborted the transaction and a second attempt
    // would be refused, so the first error is reported.
    if (raw && PQresultStatus(raw) == PGRES_FATAL_ERROR && stateOf(raw) == "42P18" &&
        !inTransaction()) {
        // A parameter whose type the text does not tell (":p IS NULL"): taken as text.
        PQclear(raw);
        const std::vector<Oid> asText(static_cast<std::size_t>(paramCount), pgtype::Text);
        raw = PQprepare(conn_, made.name.c_str(), sql.c_str(), paramCount, asText.data());
    }
    check(raw, provider);
    // The server's parameter types are what callers convert their values to, as PgRowWriter does
    // with pgParam.
    PgResult described = check(PQdescribePrepared(conn_, made.name.c_str()), provider);
    for (int i = 0; i < PQnparams(described.get()); ++i)
        made.paramTypes.push_back(PQparamtype(described.get(), i));

    // The entry is stored before it is indexed because the key must view the entry's own text; a
    // view of the caller's sql could dangle.
    entries_.push_front({sql, std::move(made)});
    index_.emplace(entries_.front().sql, entries_.begin());
    // With a capacity of 256, the 257th text drops the one unused for longest. The DEALLOCATE text
    // is built and the index key erased while the entry still exists, as both read from it.
    if (entries_.size() > capacity_) {
        const std::string deallocate = "DEALLOCATE " + entries_.back().statement.name;
        index_.erase(entries_.back().sql);
        entries_.pop_back();
        PQclear(PQexec(conn_, deallocate.c_str()));
    }
    return entries_.front().statement;
}

namespace {

// The parameters as libpq's arrays take them: values (null for NULL), byte lengths, formats.
struct LibpqParams {
    // Only pointers are kept, so params must outlive this object. libpq ignores the lengths of
    // text values and reads up to the terminating NUL; the length matters for binary ones.
    explicit LibpqParams(const std::vector<PgParam>& params) {
        for (const PgParam& p : params) {
            values.push_back(p.value ? p.value->data() : nullptr);
            lengths.push_back(p.value ? static_cast<int>(p.value->size()) : 0);
            formats.push_back(p.binary ? 1 : 0);
        }
    }
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
};

}  // namespace

PgResult PgSession::run(const Prepared& statement, const std::vector<PgParam>& params,
                        std::string_view provider) {
    refuseNulInText(params, provider);
    const LibpqParams libpq(params);
    return check(PQexecPrepared(conn_, statement.name.c_str(), static_cast<int>(params.size()),
                                libpq.values.data(), libpq.lengths.data(), libpq.formats.data(), 0),
                 provider);
}

PgResult PgSession::runInSavepoint(const Prepared& statement, const std::vector<PgParam>& params,
                                   std::string_view provider) {
    refuseNulInText(params, provider);
    const LibpqParams libpq(params);
    // The && chain stops at the first request that cannot be queued. The final sync makes the
    // server process the queue and marks where it resumes after an error.
    const bool sent = PQenterPipelineMode(conn_) == 1 &&
                      PQsendQueryParams(conn_, "SAVEPOINT zd_apply", 0, nullptr, nullptr, nullptr,
                                        nullptr, 0) == 1 &&
                      PQsendQueryPrepared(conn_, statement.name.c_str(),
                                          static_cast<int>(params.size()), libpq.values.data(),
                                          libpq.lengths.data(), libpq.formats.data(), 0) == 1 &&
                      PQsendQueryParams(conn_, "RELEASE zd_apply", 0, nullptr, nullptr, nullptr,
                                        nullptr, 0) == 1 &&
                      PQpipelineSync(conn_) == 1;
    // The first result of each of the three requests; the sync's ends the pipeline.
    PgResult results[3] = {PgResult(nullptr), PgResult(nullptr), PgResult(nullptr)};
    if (sent) {
        // In pipeline mode each request's results end with a null, which must be read before the
        // next request's results come.
        for (PgResult& result : results) {
            result = PgResult(PQgetResult(conn_));
            while (PGresult* more = PQgetResult(conn_)) PQclear(more);
        }
        PQclear(PQgetResult(conn_));  // the sync
    }
    // PQexec is not allowed in pipeline mode, so the mode is left before any ROLLBACK below.
    PQexitPipelineMode(conn_);
    // check throws for a null result, so nothing is returned here.
    if (!sent) return check(nullptr, provider);
    // The results are checked in the order sent: after an error the server skips the requests up
    // to the sync, so only the first failure tells the cause.
    check(results[0].release(), provider);  // no savepoint: the transaction had failed
    const ExecStatusType status = PQresultStatus(results[1].get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // ROLLBACK TO makes the failed transaction usable again but keeps the savepoint, so
        // RELEASE removes it. The statement's own error is already held in results[1].
        if (PQstatus(conn_) == CONNECTION_OK)
            PQclear(PQexec(conn_, "ROLLBACK TO SAVEPOINT zd_apply; RELEASE zd_apply"));
        return check(results[1].release(), provider);
    }
    check(results[2].release(), provider);
    return std::move(results[1]);
}

// PQexec takes several statements in one text, stops at the first that fails and returns the last
// result; createPostgresSchema sends its whole script this way.
PgResult PgSession::exec(const char* sql, std::string_view provider) {
    return check(PQexec(conn_, sql), provider);
}

PgResult PgSession::execParams(const std::string& sql, const std::vector<PgParam>& params,
                               std::string_view provider, const std::vector<Oid>* given) {
    refuseNulInText(params, provider);
    const LibpqParams libpq(params);
    std::vector<Oid> types;
    // A binary parameter is declared bytea whatever `given` says; a list shorter than the
    // parameters leaves the rest for the server to infer.
    for (std::size_t i = 0; i < params.size(); ++i)
        types.push_back(params[i].binary             ? pgtype::Bytea
                        : given && i < given->size() ? (*given)[i]
                                                     : 0);
    return check(PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), types.data(),
                              libpq.values.data(), libpq.lengths.data(), libpq.formats.data(), 0),
                 provider);
}

bool PgSession::inTransaction() const {
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    // A failed transaction still counts as open, since it lasts until it is rolled back. On a
    // broken connection the state is unknown and this gives false.
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

bool PgSession::transactionFailed() const {
    return PQtransactionStatus(conn_) == PQTRANS_INERROR;
}

}  // namespace zd::server
