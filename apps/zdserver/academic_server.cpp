/*
 * Plays the academic system for contract messages: a small HTTP server on the loopback address
 * whose answers are set by command-line options. Each accepted connection carries one request,
 * which readRequest() takes in, judge() turns into a Reply, record() writes down if it is a
 * complete POST, and httpAnswer() formats. Connections are served one after another on a single
 * thread, so a slow sender or a configured delay holds up those behind it. Requests share no state
 * but the options, which stay constant after start.
 */
#include "academic_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "command_line.h"
#include "platform/core/text.h"
#include "write_probe.h"

namespace {

// Checked before each read, so the buffer can pass this limit by up to one chunk of 8192 bytes.
constexpr std::size_t kMaximumHeaderBytes = 16 * 1024;
constexpr std::size_t kMaximumBodyBytes = 1024 * 1024;
// Applies to each single recv or send, not to the request as a whole.
constexpr int kSocketTimeoutSeconds = 5;

// ---- options -------------------------------------------------------------------------

struct Options {
    int port = -1;
    std::string logPath;
    std::string credential = "zd-demo-2026";
    std::string operation = "ACTUALIZA_CONTRATO";
    std::string replyCode = "0";
    std::string replyError;
    bool replyEmpty = false;
    long delayMs = 0;
    std::string probeTarget;  // --probe-db
};

// The whole text must be a number within low and high, both included: "12x" fails because end
// stops at the x, and "" because end does not move.
std::optional<long> wholeNumber(const char* text, long low, long high) {
    char* end = nullptr;
    // strtol() reports overflow through errno but does not clear it on success, so an old value
    // has to be removed first.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Throws zdserver::UsageError (the caller prints it with the usage text, exit code 2).
Options parseOptions(int argc, char** argv) {
    const zdserver::Options given(argc, argv,
                                  {"--port", "--delay-ms", "--log", "--credential", "--operation",
                                   "--reply-code", "--reply-error", "--probe-db"},
                                  {"--reply-empty"});
    Options options;
    given.required("--port");
    options.port = *given.count("--port", 65535);
    options.delayMs = given.count("--delay-ms", 600000).value_or(0);
    options.logPath = given.value("--log").value_or("");
    // value_or() with the field itself keeps the default from the struct when the option is
    // absent.
    options.credential = given.value("--credential").value_or(options.credential);
    options.operation = given.value("--operation").value_or(options.operation);
    options.replyCode = given.value("--reply-code").value_or(options.replyCode);
    options.replyError = given.value("--reply-error").value_or("");
    options.replyEmpty = given.has("--reply-empty");
    options.probeTarget = given.value("--probe-db").value_or("");
    return options;
}

// ---- HTTP request --------------------------------------------------------------------

struct Request {
    std::string method;
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;
    // While this is nonzero, body is empty and judge() answers with this status before looking at
    // anything else.
    int refusal = 0;            // an HTTP status when the request cannot be taken
    std::string refusalReason;  // its error text

    // The name must be passed in lower case, as stored. With a repeated header the first one
    // counts. The pointer refers into headers and is valid only while that vector is unchanged.
    const std::string* header(std::string_view lowerName) const {
        for (const auto& [name, value] : headers) {
            if (name == lowerName) return &value;
        }
        return nullptr;
    }
};

// Changes A to Z only, whatever the locale; other bytes pass through untouched.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Returns a view into the caller's text, which must outlive it.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool receiveMore(int socket, std::string& buffer) {
    std::array<char, 8192> chunk;
    const ssize_t got = recv(socket, chunk.data(), chunk.size(), 0);
    // 0 means the peer closed its side, a negative result an error or a timeout; callers treat
    // both as the end of the connection.
    if (got <= 0) return false;
    buffer.append(chunk.data(), static_cast<std::size_t>(got));
    return true;
}

// Reads one request; nullopt when the peer went away or stalled past the socket timeout.
std::optional<Request> readRequest(int socket) {
    std::string buffer;
    std::size_t headerEnd;
    // The end of the headers may be split between two reads, so the search covers the whole buffer
    // each time.
    while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (buffer.size() > kMaximumHeaderBytes || !receiveMore(socket, buffer))
            return std::nullopt;
    }
    Request request;
    // A view into buffer, which must not be changed while head is in use. It stops before the
    // blank line, so the last header has no line end of its own.
    std::string_view head(buffer.data(), headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    request.method = requestLine.substr(0, requestLine.find(' '));
    // Each round drops the line just handled with its two line-end bytes and finds the next end.
    // On the last header lineEnd becomes npos, substr() takes all that is left, and the loop stops
    // after it.
    while (lineEnd != std::string_view::npos) {
        head.remove_prefix(lineEnd + 2);
        lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // Only the first colon divides the line: "Content-Length: 42" is stored as
        // "content-length" and "42", and a value may contain further colons.
        request.headers.emplace_back(lowerAscii(trimBlanks(line.substr(0, colon))),
                                     std::string(trimBlanks(line.substr(colon + 1))));
    }
    // The reads above may already have brought in part or all of the body.
    std::string body = buffer.substr(headerEnd + 4);
    const std::string* length = request.header("content-length");
    if (length == nullptr) {
        // Only a POST is refused for this. Another method keeps refusal at 0, so that judge()
        // answers it with 405.
        if (request.method == "POST") request.refusal = 411;
        request.refusalReason = "Falta Content-Length";
        return request;
    }
    // The upper bound is LONG_MAX and not the body limit, so that a size too large can be told
    // from a malformed one: 2000000 gives 413, while "abc", "-5" or a number that overflows gives
    // 400. In either case the body is not read.
    const auto expected = wholeNumber(length->c_str(), 0, LONG_MAX);
    if (!expected || *expected > static_cast<long>(kMaximumBodyBytes)) {
        request.refusal = expected ? 413 : 400;
        request.refusalReason = expected ? "Mensaje demasiado grande" : "Content-Length no válido";
        return request;
    }
    while (body.size() < static_cast<std::size_t>(*expected)) {
        if (!receiveMore(socket, body)) return std::nullopt;
    }
    // Bytes beyond the declared length are dropped; a connection serves a single request.
    body.resize(static_cast<std::size_t>(*expected));
    request.body = std::move(body);
    return request;
}

// ---- the academic system's rules -----------------------------------------------------

struct Reply {
    int status = 200;
    std::string code;
    std::string error;
    bool emptyBody = false;
};

// Why the message is not a well-formed ACTUALIZA_CONTRATO; "" when it is.
std::string messageFault(std::string_view message) {
    // The elements are required in exactly this order, and each must be present.
    static constexpr std::array<std::string_view, 10> kElements = {
        "DNI",        "SAA_CODNUM", "CEN_CODNUM", "DEP_CODALF", "ACO_CODALF",
        "CTG_CODALF", "DED_CODNUM", "DATALTA",    "DATBAJA",    "CON_CODNUM"};
    constexpr std::string_view kOpen = "<ACTUALIZA_CONTRATO>";
    constexpr std::string_view kClose = "</ACTUALIZA_CONTRATO>";
    // The opening tag has no "</" in it, so the two tags cannot overlap in a short message and the
    // subtraction below does not go under zero.
    if (!message.starts_with(kOpen) || !message.ends_with(kClose)) {
        return "se esperaba un elemento ACTUALIZA_CONTRATO";
    }
    std::string_view rest =
        message.substr(kOpen.size(), message.size() - kOpen.size() - kClose.size());
    // Each round checks the element at the front of rest and then cuts it off. After
    // <DNI>12</DNI>, rest must begin directly with <SAA_CODNUM>; even a blank between them counts
    // as a missing element.
    for (std::string_view element : kElements) {
        const std::string open = "<" + std::string(element) + ">";
        const std::string close = "</" + std::string(element) + ">";
        if (!rest.starts_with(open)) return "falta el elemento " + std::string(element);
        const std::size_t end = rest.find(close);
        const std::string_view value =
            end == std::string_view::npos ? rest : rest.substr(open.size(), end - open.size());
        // A "<" inside the value means that another tag begins before this element is closed, so
        // nested elements are refused too.
        if (end == std::string_view::npos || value.find('<') != std::string_view::npos) {
            return "el elemento " + std::string(element) + " no está cerrado";
        }
        // Digits only, at least one: "" and "-5" both fail. Apart from SAA_CODNUM, the other
        // elements may hold any text without "<", even none.
        if (element == "DNI" &&
            (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos)) {
            return "DNI no es un número entero";
        }
        if (element == "SAA_CODNUM" && value != "0" && value != "1") {
            return "SAA_CODNUM debe ser 0 o 1";
        }
        rest.remove_prefix(end + close.size());
    }
    if (!rest.empty()) return "hay contenido de más en ACTUALIZA_CONTRATO";
    return "";
}

// The first check that fails decides the answer, so a wrong credential gives 401 even if the
// operation and the message are wrong as well. For these refusals the code in the XML repeats the
// HTTP status.
Reply judge(const Options& options, const Request& request) {
    if (request.refusal != 0) {
        return {request.refusal, std::to_string(request.refusal), request.refusalReason};
    }
    if (request.method != "POST") return {405, "405", "Sólo se admite POST"};
    const std::string* authorization = request.header("authorization");
    // The comparison is exact, including the capital B and the single space.
    if (authorization == nullptr || *authorization != "Bearer " + options.credential) {
        return {401, "401", "Credencial no válida"};
    }
    const std::string* operation = request.header("x-operacion");
    if (operation == nullptr || *operation != options.operation) {
        return {400, "400", "Operación desconocida: " + (operation ? *operation : std::string())};
    }
    if (const std::string fault = messageFault(request.body); !fault.empty()) {
        return {400, "400", "Mensaje no válido: " + fault};
    }
    // The configured code and error go out with status 200, so a rejection set by --reply-code
    // appears only in the XML.
    return {200, options.replyCode, options.replyError, options.replyEmpty};
}

// ---- answer and record ---------------------------------------------------------------

std::string_view reasonPhrase(int status) {
    // Covers the statuses that judge() and readRequest() produce; a new one needs its phrase here.
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 405:
            return "Method Not Allowed";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        default:
            return "Error";
    }
}

std::string httpAnswer(const Reply& reply) {
    // Code and error are escaped because they can carry text from the command line or from the
    // request. An empty body still goes out with its headers and a Content-Length of 0.
    const std::string body = reply.emptyBody
                                 ? std::string()
                                 : "<RESPUESTA><CODIGO>" + zd::escapeXmlText(reply.code) +
                                       "</CODIGO><ERROR>" + zd::escapeXmlText(reply.error) +
                                       "</ERROR></RESPUESTA>";
    return "HTTP/1.1 " + std::to_string(reply.status) + " " +
           std::string(reasonPhrase(reply.status)) +
           "\r\nContent-Type: application/xml; charset=utf-8\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

void sendAll(int socket, std::string_view data) {
    while (!data.empty()) {
        // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return; without it SIGPIPE would end the server.
        const ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        data.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// One line per message: backslash, carriage return and line feed written as escapes.
std::string oneLine(std::string_view message) {
    std::string out;
    for (char c : message) {
        // Doubling the backslash keeps the text reversible: a typed \n becomes \\n and stays
        // distinct from a real line feed, written \n.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

void record(const Options& options, const Request& request, const Reply& reply) {
    const std::string* operation = request.header("x-operacion");
    const std::string line = oneLine(request.body);
    std::printf("mensaje recibido: operación=%s respuesta=%d código=%s %s\n",
                operation ? oneLine(*operation).c_str() : "", reply.status, reply.code.c_str(),
                line.c_str());
    // When stdout is a pipe or a file it is buffered, so without the flush a reader would see the
    // line late.
    std::fflush(stdout);
    if (!options.logPath.empty()) {
        // Opened anew for each message and closed at the end of the block, so the line is written
        // out before the answer is sent. The file gets only the message body, without operation or
        // status.
        std::ofstream log(options.logPath, std::ios::app | std::ios::binary);
        log << line << '\n';
    }
}

void serveConnection(const Options& options, int socket) {
    const timeval timeout{kSocketTimeoutSeconds, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const std::optional<Request> request = readRequest(socket);
    // Nothing is answered or recorded for a request that did not arrive complete or whose headers
    // passed the limit.
    if (!request) return;
    const Reply reply = judge(options, *request);
    // Messages that judge() turned down, for a bad credential for instance, are recorded too; what
    // is left out is other methods and requests without a usable length.
    if (request->method == "POST" && request->refusal == 0) {
        // While the sender waits for this answer: could another workstation write?
        if (!options.probeTarget.empty()) {
            std::printf("sonda de escritura: %s\n",
                        oneLine(probeWrite(options.probeTarget)).c_str());
            std::fflush(stdout);
        }
        // Recorded before the delay and the answer, so the message is kept even if the sender
        // gives up waiting.
        record(options, *request, reply);
    }
    if (options.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs));
    sendAll(socket, httpAnswer(reply));
}

// A listening socket on 127.0.0.1; -1 after printing the reason on stderr.
int listenOnLoopback(int port, int& boundPort) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) {
        std::perror("zdserver academic: socket");
        return -1;
    }
    const int yes = 1;
    // Lets the server be started again on the same port while connections of an earlier run are
    // still in TIME_WAIT.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    // Stops at the first call that fails, so errno belongs to that call; it is printed before
    // close(), which could change it. getsockname() reads back the bound port, which differs from
    // the requested one when that is 0 and the system picks.
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::fprintf(stderr, "zdserver academic: no se pudo escuchar en 127.0.0.1:%d: %s\n", port,
                     std::strerror(errno));
        close(listener);
        return -1;
    }
    boundPort = ntohs(address.sin_port);
    return listener;
}

}  // namespace

int runAcademicServer(int argc, char** argv) {
    const Options options = parseOptions(argc, argv);
    // Opening for append creates the file if needed and keeps what it holds. Trying it here ends
    // the program before it listens, instead of losing records later.
    if (!options.logPath.empty() && !std::ofstream(options.logPath, std::ios::app)) {
        std::fprintf(stderr, "zdserver academic: no se pudo abrir el registro %s\n",
                     options.logPath.c_str());
        return 2;
    }
    int port = 0;
    const int listener = listenOnLoopback(options.port, port);
    if (listener < 0) return 1;
    // Shows the bound port, flushed at once so that a program waiting for this line can connect.
    std::printf("zdserver academic: escuchando en http://127.0.0.1:%d/\n", port);
    std::fflush(stdout);
    for (;;) {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0) {
            // An interrupted call or a peer that left before being accepted concerns one
            // connection only; other errors end the server.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            std::perror("zdserver academic: accept");
            close(listener);
            return 1;
        }
        serveConnection(options, connection);
        close(connection);
    }
}
