#pragma once
// How an HTTP answer of the academic system becomes the library's result and error texts.
// Pure functions: no I/O, no curl. All texts UTF-8.
#include <string>
#include <string_view>

namespace zd::academic {

struct ExchangeOutcome {
    std::string result;  // GetResult: the answer's code, "" when there is none
    std::string error;   // GetError: the answer's error text, "" when there is none
};

// The outcome of an exchange that reached the server.
//   status       HTTP status code (e.g. 200).
//   statusLine   the answer's status line without its line break ("HTTP/1.1 401 Unauthorized").
//   body         the answer's body as received.
// 2xx, blank body             → {"", ""}
// 2xx, <RESPUESTA> document   → {CODIGO text, ERROR text} as readAnswerDocument reads them
//                               (answer_document.h); a missing element reads as "".
// 2xx, anything else          → {"", "Respuesta no válida del sistema académico: " + summary}
// other status                → {status in decimal, statusLine [+ ": " + detail]} where detail
//                               is the ERROR text of a <RESPUESTA> body when not empty, else
//                               the body's summary when the body is not blank.
ExchangeOutcome interpretAnswer(long status, std::string_view statusLine, std::string_view body);

// The body shown in an error text: white space runs collapsed to one blank, trimmed, cut to
// 200 bytes (never inside a UTF-8 sequence) with "..." appended when cut.
std::string summariseBody(std::string_view body);

}  // namespace zd::academic
