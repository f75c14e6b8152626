#include "academic/http_exchange.h"

#include <curl/curl.h>

#include <memory>
#include <string_view>

#include "academic/answer_document.h"
#include "academic/credential_rule.h"
#include "academic/curl_global.h"
#include "platform/core/failure_cause.h"

namespace zd::academic {

namespace {

// Bytes of the answer's header lines (status lines included) the client accepts. Far below
// libcurl's own caps, so that a flooding peer is stopped here and told as an answer too
// large rather than as a broken connection.
constexpr std::size_t kMaximumHeaderBytes = 64 * 1024;
const std::string kTransportPrefix = "Error de comunicación: ";

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

struct Answer {
    std::string statusLine;
    std::string body;
    std::size_t headerBytes = 0;
    bool headersEnded = false;  // the blank line after the final headers arrived
    bool tooLarge = false;
};

// libcurl delivers the body in pieces, so the limit is tested on the sum before each append; a
// body of exactly 1048576 bytes still passes.
std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* answer = static_cast<Answer*>(user);
    const std::size_t bytes = size * count;
    if (answer->body.size() + bytes > kMaximumAnswerBytes) {
        // The aborted transfer ends in a general write error; this flag lets postMessage name the
        // real cause.
        answer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    answer->body.append(data, bytes);
    return bytes;
}

// Called once per header line. Keeps the last status line (an interim "100 Continue" is
// followed by the final one) and aborts the transfer once the header lines exceed their cap.
std::size_t collectHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
    auto* answer = static_cast<Answer*>(user);
    const std::size_t bytes = size * count;
    answer->headerBytes += bytes;
    if (answer->headerBytes > kMaximumHeaderBytes) {
        answer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        answer->statusLine = line;
        answer->headersEnded = false;
    } else if (line.empty()) {
        answer->headersEnded = true;
    }
    return bytes;
}

// libcurl refuses a single header line over its own cap (100 KiB) as out of memory, before
// any callback sees the line: out of memory after the request went out and before the
// headers ended is that refusal.
bool headerLineRefused(CURL* handle, CURLcode code, const Answer& answer) {
    long requestBytes = 0;
    curl_easy_getinfo(handle, CURLINFO_REQUEST_SIZE, &requestBytes);
    return code == CURLE_OUT_OF_MEMORY && requestBytes > 0 && !answer.headersEnded;
}

bool hasControlCharacter(std::string_view text) {
    for (char c : text) {
        // Where char is signed, the bytes of "ó" are negative and would pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return true;
    }
    return false;
}

// An answer may echo what it received; the credential never leaves in a text.
std::string withoutSecret(std::string text, const std::string& secret) {
    if (secret.empty()) return text;
    // The search resumes after the three asterisks just written, so a credential that itself
    // contains "*" cannot match its own mask and loop forever.
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
    }
    return text;
}

// What the user is told of a transfer that failed, by its cause.
std::string curlCauseText(CURLcode code) {
    // Groups libcurl's codes by what the user can act on; a proxy that does not resolve counts as
    // an unreachable system. Codes not listed get the general text, and postMessage logs the exact
    // number.
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
            return causeMessage(FailureCause::Unreachable);
        case CURLE_OPERATION_TIMEDOUT:
            return causeMessage(FailureCause::Timeout);
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
            return causeMessage(FailureCause::CertificateRefused);
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "la dirección del sistema académico no empieza por http:// ni por https://";
        case CURLE_URL_MALFORMAT:
            return "la dirección del sistema académico no es válida";
        case CURLE_OUT_OF_MEMORY:
            return causeMessage(FailureCause::OutOfMemory);
        default:
            return "la comunicación con el sistema académico falló; intente de nuevo";
    }
}

ExchangeOutcome transportFailure(const std::string& cause) {
    return {"", kTransportPrefix + cause};
}

bool appendHeader(HeaderList& list, const std::string& header) {
    curl_slist* grown = curl_slist_append(list.get(), header.c_str());
    if (grown == nullptr) return false;
    // The grown list has the same head as the old one once it is not empty. Ownership is released
    // first, since reset alone would free the list just extended. On failure the old list stays
    // owned and intact.
    list.release();
    list.reset(grown);
    return true;
}

// The request headers; an empty credential sends no Authorization header, an empty
// operation an empty X-Operacion header.
HeaderList requestHeaders(const ExchangeRequest& request) {
    HeaderList list;
    // "Expect:" without a value removes the header libcurl may add to wait for a 100 Continue. The
    // semicolon in "X-Operacion;" is libcurl's form for sending a header with no value; with a
    // colon it would be left out.
    bool ok = appendHeader(list, "Content-Type: application/xml; charset=utf-8") &&
              appendHeader(list, "Accept: application/xml") && appendHeader(list, "Expect:") &&
              appendHeader(list, request.operation.empty() ? std::string("X-Operacion;")
                                                           : "X-Operacion: " + request.operation);
    if (ok && !request.credential.empty()) {
        ok = appendHeader(list, "Authorization: Bearer " + request.credential);
    }
    // A partial list is dropped, so postMessage sees null and reports lack of memory instead of
    // sending incomplete headers.
    if (!ok) list.reset();
    return list;
}

}  // namespace

ExchangeOutcome postMessage(const ExchangeRequest& request, const TransferLimits& limits) {
    if (request.url.empty()) {
        return transportFailure("no se indicó la dirección del sistema académico");
    }
    if (hasControlCharacter(request.url) || hasControlCharacter(request.operation) ||
        hasControlCharacter(request.credential)) {
        return transportFailure(
            "la dirección, la operación o la credencial contienen caracteres de control");
    }
    if (!ensureCurlInitialised()) return transportFailure("no se pudo iniciar libcurl");
    if (!request.credential.empty() && !credentialMayTravelTo(request.url)) {
        return transportFailure(
            "la credencial del sistema académico solo se envía por https:// (o por http:// a "
            "este mismo equipo); corrija la dirección del servicio. No se envió nada.");
    }
    CurlHandle curl(curl_easy_init());
    HeaderList headers = requestHeaders(request);
    if (!curl || !headers) return transportFailure("memoria insuficiente");

    Answer answer;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.message.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.message.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaximumAnswerBytes));
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, collectHeaderLine);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &answer);

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        // libcurl's own text goes to the log only, without the credential.
        const std::string detail = withoutSecret(
            errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code), request.credential);
        const bool tooLarge = answer.tooLarge || code == CURLE_FILESIZE_EXCEEDED ||
                              headerLineRefused(h, code, answer);
        const ExchangeOutcome failure = transportFailure(
            tooLarge ? causeMessage(FailureCause::AnswerTooLarge) : curlCauseText(code));
        logFailure(failure.error, "libcurl " + std::to_string(code) + ": " + detail);
        return failure;
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    ExchangeOutcome outcome = interpretAnswer(status, answer.statusLine, answer.body);
    outcome.result = withoutSecret(std::move(outcome.result), request.credential);
    outcome.error = withoutSecret(std::move(outcome.error), request.credential);
    return outcome;
}

}  // namespace zd::academic
