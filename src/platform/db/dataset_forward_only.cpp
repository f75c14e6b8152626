// Forward-only walks: the rows behind the walk are let go as further packets come.
#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/db/dataset_errors.h"
#include "platform/db/dataset_impl.h"

namespace zd::db {

void DataSet::Impl::letGoRowsBehind() {
    // The next move needs a packet only when the current row is the last one held and the cursor
    // is still open.
    const bool fetchesNext = cursor() && current + 1 >= static_cast<int>(rows.size());
    if (!fetchesNext || current <= 0) return;
    // Counted before the erase, while the pending rows can still be seen. With current 49 of 50
    // rows, 49 go and the current one becomes index 0.
    pendingRows -= static_cast<std::size_t>(std::count_if(
        rows.begin(), rows.begin() + current, [](const StoredRow& row) { return row.pending(); }));
    rows.erase(rows.begin(), rows.begin() + current);
    current = 0;
    letGoInOpen = generation;
}

bool DataSet::Impl::rowsLetGo() const {
    // Zero means no open has let rows go; a reopen changes the generation and so clears the
    // answer.
    return letGoInOpen != 0 && letGoInOpen == generation;
}

namespace errors {

Error forwardOnlyRewind(const std::string& dataSet) {
    return Error("El conjunto de datos '" + dataSet +
                 "' solo avanza: ábralo de nuevo para recorrerlo desde el principio");
}

}  // namespace errors
}  // namespace zd::db
