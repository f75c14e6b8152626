/*
 * Reopens a dataset and returns to the row that was current, by key or else by position. Key
 * values and position are copied before the close, which ends access to that row.
 */
#include "platform/widgets/dataset_refresh.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace zd::widgets {

void refreshKeepingCurrent(db::DataSet& dataSet) {
    const bool hadRow = dataSet.active() && !dataSet.isEmpty();
    const int position = dataSet.recNo();
    std::string keyNames;
    std::vector<Value> keyValues;
    for (int i = 0; hadRow && i < dataSet.fieldCount(); ++i) {
        const db::Field& field = dataSet.field(i);
        if (!field.inKey()) continue;
        // Builds "A;B", with the values in the same order for locate().
        keyNames += (keyNames.empty() ? "" : ";") + field.name();
        keyValues.push_back(field.value());
    }
    dataSet.close();
    dataSet.open();
    if (!hadRow || dataSet.isEmpty()) return;
    if (!keyNames.empty() && dataSet.locate(keyNames, keyValues)) return;
    // Position 12 with 9 rows left gives row 9.
    dataSet.setRecNo(std::min(position, dataSet.recordCount()));
}

}  // namespace zd::widgets
