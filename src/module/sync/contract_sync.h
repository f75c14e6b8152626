#pragma once
// The contract update: sends the contract-update message through the academic-system
// library (libZActDocen.so, see src/academic/act_docen.h), loaded for this one update and
// unloaded again in every case.
#include <optional>
#include <string>

#include "module/sync/academic_config.h"

namespace zd::module {

inline constexpr const char* kActDocenLibrary = "libZActDocen.so";

// The academic-system library's texts after one exchange.
struct LibraryAnswer {
    std::string result;
    std::string error;
};

class ContractSync {
public:
    // libraryName: a file name without a slash, found by the ordinary library search (the
    // plug-in's own folder through its RUNPATH). Another name serves tests only. Throws
    // std::invalid_argument for a name with a slash.
    explicit ContractSync(std::string libraryName = kActDocenLibrary);

    // Loads the library, resolves ActDocenCntr, GetResult and GetError, sends the message
    // with the configuration's url, service and credential, copies the result and error
    // texts at once, and unloads the library.
    // Returns the information text to show (see contractSyncOutcome), or nullopt when the
    // library cannot be loaded (the update is skipped and nothing is to be shown).
    // Throws zd::Error "Error Sincronizando el Contrato del Docente.\r\n<cause>" when the
    // library reports a failure, an entry point is missing or the call raises an error.
    // Blocks until the library returns (it bounds the exchange in time).
    std::optional<std::string> sendContractUpdate(const AcademicConfig& config,
                                                  const std::string& message) const;
    // The exchange alone: the library's texts as it reported them, nullopt when it cannot be
    // loaded. Throws contractSyncError for a missing entry point or a call that raised.
    std::optional<LibraryAnswer> exchange(const AcademicConfig& config,
                                          const std::string& message) const;
    const std::string& libraryName() const { return libraryName_; }

private:
    std::string libraryName_;
};

// ContractSync().sendContractUpdate(config, message): the update through libZActDocen.so.
std::optional<std::string> sendContractUpdate(const AcademicConfig& config,
                                              const std::string& message);

}  // namespace zd::module
