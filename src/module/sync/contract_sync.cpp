/*
 * Carries a contract update to the academic-system library, loaded by name at each exchange, and
 * brings back its result and error texts. ContractSync::exchange returns the raw answer, and
 * sendContractUpdate passes that answer on to contractSyncOutcome. A library that does not load
 * gives an empty optional, while a failure during the call is raised as a contractSyncError.
 */
#include "module/sync/contract_sync.h"

#include <exception>
#include <stdexcept>
#include <string_view>

#include "module/sync/shared_library.h"
#include "module/sync/sync_outcome.h"
#include "platform/core/text.h"

namespace zd::module {

namespace {

// The library's entry points (C linkage, zero-terminated UTF-16 texts).
using ActDocenCntrFn = void (*)(const char16_t*, const char16_t*, const char16_t*, const char16_t*);
using GetTextFn = const char16_t* (*)();

// Copies the text so that the answer does not point into the library's memory; a null pointer
// becomes an empty string.
std::string copyText(const char16_t* text) {
    return text == nullptr ? std::string() : fromUtf16(std::u16string_view(text));
}

// The casts are unchecked, so the function types above must match the library's real signatures.
LibraryAnswer exchangeWith(const SharedLibrary& library, const AcademicConfig& config,
                           const std::string& message) {
    const auto send = reinterpret_cast<ActDocenCntrFn>(library.symbol("ActDocenCntr"));
    const auto getResult = reinterpret_cast<GetTextFn>(library.symbol("GetResult"));
    const auto getError = reinterpret_cast<GetTextFn>(library.symbol("GetError"));
    // Named variables keep the converted texts alive while the library reads their pointers.
    const std::u16string url = toUtf16(config.url);
    const std::u16string service = toUtf16(config.service);
    const std::u16string credential = toUtf16(config.credential);
    const std::u16string body = toUtf16(message);
    send(url.c_str(), service.c_str(), credential.c_str(), body.c_str());
    LibraryAnswer answer;
    // The getters take no arguments and report what the library itself holds, so they must follow
    // send.
    answer.result = copyText(getResult());
    answer.error = copyText(getError());
    return answer;
}

}  // namespace

ContractSync::ContractSync(std::string libraryName) : libraryName_(std::move(libraryName)) {
    // Checks the member because the parameter has already been moved from.
    if (libraryName_.find('/') != std::string::npos) {
        throw std::invalid_argument("ContractSync: library name with a path: " + libraryName_);
    }
}

std::optional<LibraryAnswer> ContractSync::exchange(const AcademicConfig& config,
                                                    const std::string& message) const {
    const std::optional<SharedLibrary> library = SharedLibrary::load(libraryName_);
    // Empty means only that nothing was loaded; a library that answers with two empty texts still
    // returns an answer.
    if (!library) return std::nullopt;
    try {
        return exchangeWith(*library, config, message);
    } catch (const std::exception& e) {
        throw contractSyncError(e.what());
    } catch (...) {
        // Catches what is not a std::exception, so callers meet one kind of error from the call.
        throw contractSyncError("Error desconocido en " + libraryName_ + ".");
    }
}

std::optional<std::string> ContractSync::sendContractUpdate(const AcademicConfig& config,
                                                            const std::string& message) const {
    const std::optional<LibraryAnswer> answer = exchange(config, message);
    if (!answer) return std::nullopt;
    return contractSyncOutcome(answer->result, answer->error);
}

std::optional<std::string> sendContractUpdate(const AcademicConfig& config,
                                              const std::string& message) {
    return ContractSync().sendContractUpdate(config, message);
}

}  // namespace zd::module
