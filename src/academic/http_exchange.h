#pragma once
// One exchange with the academic system over HTTP or HTTPS (libcurl). The wire format is
// documented in act_docen.h.
#include <string>

#include "academic/answer.h"
#include "academic/transfer_limits.h"

namespace zd::academic {

struct ExchangeRequest {
    std::string url;         // http:// or https:// only
    std::string operation;   // sent as "X-Operacion"
    std::string credential;  // sent as "Authorization: Bearer"; never logged or shown
    std::string message;     // the body, UTF-8
};

// Posts the message and interprets the answer (see interpretAnswer). Never throws: a
// failure before an answer arrived yields an empty result and an error text starting with
// "Error de comunicación: ".
ExchangeOutcome postMessage(const ExchangeRequest& request, const TransferLimits& limits);

}  // namespace zd::academic
