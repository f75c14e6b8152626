#pragma once
// How one contract update towards the academic system ended, as the synchronisation history
// records it.
#include <string>

namespace zd::module {

enum class SyncResult : char {
    Sent = 'E',       // the academic system took the update
    Refused = 'R',    // it answered with an error
    Failed = 'F',     // no answer, no library, or the message could not be built
    Unchanged = 'S',  // not sent: identical to the last update that went through
};

// "enviado", "rechazado", "no se pudo enviar", "no enviado: sin cambios".
std::string syncResultText(SyncResult result);
bool isFailure(SyncResult result);  // Refused or Failed
// The result of its one-letter code; Failed for any other text.
SyncResult syncResultOf(const std::string& code);

}  // namespace zd::module
