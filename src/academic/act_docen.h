#pragma once
// libZActDocen.so — the academic-system client. The module loads it by name for each
// contract update, calls ActDocenCntr once, reads GetResult and GetError, and unloads it.
//
// C interface. Texts are zero-terminated UTF-16; a null pointer counts as an empty text.
// The pointers returned by GetResult and GetError belong to the library: they stay valid
// until the next call of ActDocenCntr (or until the library is unloaded) and are never
// freed by the caller. Before the first exchange both return an empty text. Not
// thread-safe: one caller thread.
//
// The exchange (one HTTP request, one answer):
//
//   POST <url>                                   only http:// and https:// URLs
//   Content-Type: application/xml; charset=utf-8
//   Accept: application/xml
//   X-Operacion: <service>                       sent empty when service is empty
//   Authorization: Bearer <credential>           left out when credential is empty
//
//   <message, UTF-8>
//
// - TLS certificates and host names are always verified; redirects are not followed (a 3xx
//   answer is an answer like any other non-2xx one).
// - Time bounds: 5000 ms to connect and 20000 ms for the whole exchange, replaced by the
//   environment variables ZD_ACADEMICO_CONNECT_TIMEOUT_MS and ZD_ACADEMICO_TIMEOUT_MS when
//   they hold a whole number of milliseconds from 1 to 600000. Read at every call.
// - Proxies follow libcurl's usual environment variables (http_proxy, https_proxy, no_proxy).
// - The credential is never logged and never appears in a result or error text (where an
//   answer echoes it, "***" stands in its place).
//
// The answer and what GetResult / GetError report:
//
//   2xx, blank body                         → "" and ""
//   2xx, <RESPUESTA><CODIGO>c</CODIGO><ERROR>e</ERROR></RESPUESTA>
//                                           → c and e (optional XML declaration before the
//                                             root; white space around c and e dropped; the
//                                             five XML entities and character references
//                                             decoded; a missing element or <ERROR/> → "")
//   2xx, any other body                     → "" and "Respuesta no válida del sistema
//                                             académico: <body summary>"
//   non-2xx status s                        → s in decimal (e.g. "401") and the status line
//                                             ("HTTP/1.1 401 Unauthorized"), followed by ": "
//                                             and the ERROR text of a <RESPUESTA> body, or
//                                             else the body summary, when there is one
//   no answer (refused, timed out, bad URL, → "" and "Error de comunicación: <cause>"
//   TLS failure, answer over 1 MiB, ...)
//
// A body summary is the body with white space runs collapsed, cut to 200 bytes.

#if defined(__GNUC__)
#define ZD_ACT_DOCEN_EXPORT __attribute__((visibility("default")))
#else
#define ZD_ACT_DOCEN_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Sends the message and returns when the exchange is over (answered, failed or timed out).
ZD_ACT_DOCEN_EXPORT void ActDocenCntr(const char16_t* url, const char16_t* service,
                                      const char16_t* credential, const char16_t* message);
// The result code of the last exchange, "" when the academic system answered nothing.
ZD_ACT_DOCEN_EXPORT const char16_t* GetResult();
// The error text of the last exchange, "" when there is none.
ZD_ACT_DOCEN_EXPORT const char16_t* GetError();

#ifdef __cplusplus
}
#endif
