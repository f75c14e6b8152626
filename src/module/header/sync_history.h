#pragma once
// The history of contract updates towards the academic system, kept in the table NM_HSDOC of
// the module's own database: one row for every attempt — sent, refused by the academic
// system, failed before an answer, or not sent because nothing changed since the last
// update that went through. The credential is never part of a row.
//
// Rows are numbered per company (NUM_SINC 1, 2, ...); a higher number is a later attempt.
// Everything goes through the application server's Connection in SQL every backend runs.
#include <optional>
#include <string>
#include <vector>

#include "module/sync/sync_result.h"
#include "platform/connection/connection.h"
#include "platform/core/datetime.h"

namespace zd::module {

struct SyncAttempt {
    int number = 0;  // NUM_SINC; set by record()
    DateTime when;
    std::string user;
    int company = 0;
    double teacher = 0.0;  // COD_EMPL
    std::string contract;  // NRO_CONT, trimmed
    std::string url, service;
    std::string message;  // the contract-update message; empty when it could not be built
    SyncResult result = SyncResult::Failed;
    std::string answer;  // the academic system's result and error, or the failure's cause
};

// Texts are kept up to this many characters (the columns' width).
inline constexpr std::size_t kSyncTextWidth = 4000;

class SyncHistory {
public:
    explicit SyncHistory(server::Connection& server) : server_(server) {}

    // Stores the attempt with the company's next number (attempt.number is not read).
    // Throws the server's zd::Error.
    void record(const SyncAttempt& attempt);
    // Every attempt of one contract, the latest first.
    std::vector<SyncAttempt> contractHistory(int company, double teacher,
                                             const std::string& contract);
    // For each contract of the company whose latest attempt was refused or failed, that
    // attempt; by teacher and contract.
    std::vector<SyncAttempt> lastFailures(int company);

private:
    server::Connection& server_;
};

// Records the attempt; the failure's text when the history could not be written.
std::optional<std::string> recordAttempt(SyncHistory& history, const SyncAttempt& attempt);

// "No se pudo registrar la sincronización en el historial: <cause>"
std::string historyFailureText(const std::string& cause);

}  // namespace zd::module
