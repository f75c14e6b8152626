/*
 * Converts between the outcome of an update, its one-letter code and its display text.
 */
#include "module/sync/sync_result.h"

#include "platform/core/text.h"

namespace zd::module {

std::string syncResultText(SyncResult result) {
    switch (result) {
        case SyncResult::Sent:
            return "enviado";
        case SyncResult::Refused:
            return "rechazado";
        case SyncResult::Failed:
            return "no se pudo enviar";
        case SyncResult::Unchanged:
            return "no enviado: sin cambios";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return {};
}

bool isFailure(SyncResult result) {
    return result == SyncResult::Refused || result == SyncResult::Failed;
}

SyncResult syncResultOf(const std::string& code) {
    const std::string c = trim(code);
    // Case counts: "E" gives Sent, while "e", "EE" and an empty code end as Failed.
    for (SyncResult r :
         {SyncResult::Sent, SyncResult::Refused, SyncResult::Failed, SyncResult::Unchanged})
        if (c.size() == 1 && c[0] == static_cast<char>(r)) return r;
    return SyncResult::Failed;
}

}  // namespace zd::module
