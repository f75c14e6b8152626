/*
 * Opens and reopens PostgreSQL connections with a time limit and turns a failed attempt into a
 * message fit to show. pgConnect and pgReconnect start libpq's non-blocking attempt and let
 * pollToEnd drive it until it ends or the deadline passes. While it runs, errors are verbose,
 * because pgConnectionFailure finds the SQLSTATE by reading the message text. Passwords and quoted
 * parts are masked before that text goes into the result.
 */
#include "server/postgres/pg_connect.h"

#include <poll.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/core/failure_cause.h"
#include "platform/core/text.h"

namespace zd::server {

namespace {

constexpr const char* kHidden = "«…»";

void replaceEvery(std::string& text, const std::string& what, const std::string& with) {
    // An empty search text matches at every position, so the loop below would never end.
    if (what.empty()) return;
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Every "…" quoted part of libpq's text hidden (an unterminated one runs to the end).
std::string hideQuoted(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') {
            out += text[i];
            continue;
        }
        const std::size_t close = text.find('"', i + 1);
        out += kHidden;
        if (close == std::string::npos) break;
        i = close;
    }
    return out;
}

using PollStep = std::function<PostgresPollingStatusType()>;

// Drives a started attempt to its end; false when the deadline passed first.
bool pollToEnd(PGconn* conn, const PollStep& step, int timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    // One fixed deadline for the whole attempt, however many polling rounds it takes.
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    // libpq asks callers to begin as if the last poll had returned PGRES_POLLING_WRITING, that is,
    // by waiting until the socket can be written.
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED &&
           PQstatus(conn) != CONNECTION_BAD) {
        // The socket is fetched anew in each round, since libpq may change it during an attempt,
        // for example when it moves on to another host.
        pollfd socket{PQsocket(conn),
                      static_cast<short>(state == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        if (socket.fd < 0) break;
        // Without a positive limit, poll waits indefinitely.
        int wait = -1;
        if (timeoutSeconds > 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            wait = static_cast<int>(left.count());
        }
        const int ready = ::poll(&socket, 1, wait);
        if (ready == 0) return false;
        // A signal only interrupts the wait: the loop goes round again with the time still left.
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0) state = step();
    }
    // Says only that the deadline did not cut the attempt short; it may still have failed, so
    // callers look at PQstatus.
    return true;
}

}  // namespace

std::string sqlstateOfMessage(const std::string& text) {
    // "<severity>:  <SQLSTATE>: <message>": the severity (in the server's language) is followed
    // by two blanks, and every SQLSTATE holds a digit.
    for (std::size_t at = text.find(":  "); at != std::string::npos;
         at = text.find(":  ", at + 1)) {
        const std::size_t code = at + 3;
        // Five characters and a colon must follow the blanks. In "FATAL:  28P01: ..." the code
        // starts at position 8 and its colon stands at 13, so "28P01" is returned.
        if (code + 6 > text.size() || text[code + 5] != ':') continue;
        bool valid = true, digit = false;
        for (std::size_t i = code; i < code + 5; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            valid = valid && (std::isdigit(c) || std::isupper(c));
            digit = digit || std::isdigit(c);
        }
        if (valid && digit) return text.substr(code, 5);
    }
    return {};
}

std::string redactConnectionText(const std::string& text, const std::vector<std::string>& secrets) {
    std::string kept;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string line = trim(text.substr(from, end - from));
        from = end + 1;
        // Verbose errors add a LOCATION line with a place in the server's source, which is left
        // out here.
        if (line.empty() || line.rfind("LOCATION:", 0) == 0) continue;
        if (!kept.empty()) kept += " / ";
        kept += line;
    }
    // Secrets are masked before the quoted parts, while the text is whole. With the secret a"b,
    // hideQuoted would cut it at the quote mark, and the a left behind would no longer match.
    for (const std::string& secret : secrets) replaceEvery(kept, secret, kHidden);
    std::string shown = hideQuoted(kept);
    for (const std::string& secret : secrets) replaceEvery(shown, secret, kHidden);
    return shown;
}

PgTarget readPgTarget(const std::string& target, const std::string& secret) {
    PgTarget parts;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(target.c_str(), &error);
    if (!options) {
        // The parser's error may repeat pieces of the input, so the whole target is masked along
        // with the secret.
        parts.refusal = redactConnectionText(error ? error : "", {target, secret});
        PQfreemem(error);
        return parts;
    }
    parts.readable = true;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (!o->val) continue;
        const std::string key = o->keyword;
        if (key == "host") parts.host = o->val;
        if (key == "port") parts.port = o->val;
        if (key == "dbname") parts.dbname = o->val;
        if (key == "password") parts.password = o->val;
        if (key == "connect_timeout") {
            const int seconds = std::atoi(o->val);
            // For example 1 becomes 2, 10 stays 10, and 0 or a negative number becomes 0, which
            // pollToEnd takes as no limit.
            parts.connectTimeoutSeconds = seconds <= 0 ? 0 : std::max(seconds, 2);  // as libpq
        }
    }
    PQconninfoFree(options);
    return parts;
}

// The caller owns the returned connection and must finish it, also after a failure or a timeout.
// It is null only when libpq could not allocate it.
PGconn* pgConnect(const char* const* keys, const char* const* values, int timeoutSeconds,
                  bool& timedOut) {
    // The final 1 lets the dbname value be a complete connection string, which libpq then expands.
    PGconn* conn = PQconnectStartParams(keys, values, 1);
    timedOut = false;
    if (!conn) return nullptr;
    PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    timedOut = !pollToEnd(
        conn, [conn] { return PQconnectPoll(conn); }, timeoutSeconds);
    PQsetErrorVerbosity(conn, PQERRORS_DEFAULT);
    return conn;
}

bool pgReconnect(PGconn* conn, int timeoutSeconds, bool& timedOut) {
    PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    // If the reset cannot even start, this is not a timeout; the status checked below reports the
    // failure.
    timedOut =
        PQresetStart(conn) == 1 && !pollToEnd(
                                       conn, [conn] { return PQresetPoll(conn); }, timeoutSeconds);
    PQsetErrorVerbosity(conn, PQERRORS_DEFAULT);
    return !timedOut && PQstatus(conn) == CONNECTION_OK;
}

PgFailure pgConnectionFailure(PGconn* conn, bool timedOut,
                              const std::vector<std::string>& secrets) {
    PgFailure failure;
    const std::string text = conn ? PQerrorMessage(conn) : "";
    const std::string sqlstate = sqlstateOfMessage(text);
    // The order matters: a timeout wins over whatever text the connection holds, and a missing
    // password is recognised before any SQLSTATE is looked at. With no code at all, a null
    // connection means memory ran out, and otherwise the server counts as unreachable.
    if (timedOut) {
        failure.cause = causeMessage(FailureCause::Timeout);
    } else if (conn && PQconnectionNeedsPassword(conn)) {
        failure.loginRefused = true;
    } else if (!sqlstate.empty()) {
        failure.cause = pgCause(sqlstate, {});
        failure.loginRefused = isLoginRefusal(sqlstate);
    } else {
        failure.cause = causeMessage(conn ? FailureCause::Unreachable : FailureCause::OutOfMemory);
    }
    // Replaces any cause set from the SQLSTATE, so both kinds of login refusal read the same.
    if (failure.loginRefused) failure.cause = "el usuario o la contraseña no son válidos";
    failure.detail = "libpq" + (sqlstate.empty() ? std::string() : " " + sqlstate) + ": " +
                     (timedOut ? std::string("tiempo de conexión agotado")
                               : redactConnectionText(text, secrets));
    return failure;
}

}  // namespace zd::server
