#pragma once
// Time bounds of one exchange, in milliseconds.
namespace zd::academic {

struct TransferLimits {
    long connectTimeoutMs = 5000;  // to establish the connection (TCP and TLS)
    long totalTimeoutMs = 20000;   // for the whole exchange, connection included

    // The defaults, each replaced by its environment variable when that holds a whole
    // number from 1 to 600000: ZD_ACADEMICO_CONNECT_TIMEOUT_MS, ZD_ACADEMICO_TIMEOUT_MS.
    // Other values are ignored. Read at every exchange.
    static TransferLimits fromEnvironment();
};

}  // namespace zd::academic
