#pragma once
// Test helpers: small in-memory row sets and a recorder of dataset events.
#include <string>
#include <vector>

#include "platform/db/dataset.h"

namespace zd::db::testing {

// A row set with the given columns; every row lists its values in column order.
server::ResultSet rowSet(std::vector<server::Column> columns, std::vector<std::vector<Value>> rows);

// A field definition with its name, type, width and kind; the rest as FieldDef defaults.
FieldDef fieldDef(std::string name, DataType type, int size = 0, FieldKind kind = FieldKind::Data);

// Records the name of every dataset event as it runs ("BeforeOpen", "OnCalcFields", ...)
// and, for the fields bound, "<FIELD>.OnValidate" and "<FIELD>.OnChange".
struct EventLog {
    std::vector<std::string> events;
    void bind(DataSet& dataSet);
    void bindField(Field& field);
    void clear() { events.clear(); }
};

// A local dataset that records the changes it is asked to store, as "Apply(Insert)",
// "Apply(Update)" or "Apply(Delete)" in `log` (when set), and refuses them while `refuse`
// holds a message.
class RecordingDataSet : public DataSet {
public:
    using DataSet::DataSet;
    std::vector<std::string>* log = nullptr;
    std::vector<server::Change> changes;
    std::string refuse;

protected:
    server::ApplyResult applyChange(const server::Change& change) override;
};

// The teachers fixture: COD (integer), NOMBRE (text 10), CIUDAD (fixed text 6) and the
// calculated NOMBRE_CIUDAD (text 20, NOMBRE + "/" + CIUDAD), with the rows
// (1, Ana, Cali), (2, bruno, Bogotá), (3, Carla, Cali).
void declareTeacherFields(DataSet& dataSet);
server::ResultSet teacherRows();

}  // namespace zd::db::testing
