/*
 * Supplies the rows and fields the dataset tests share, and two recorders that tests inspect
 * afterwards. EventLog installs handlers that append names to its events vector. RecordingDataSet
 * stands in for a server at the point where a post or delete stores its change. If its log points
 * at that same vector, the events and the store calls appear in one list, in the order they ran.
 */
#include "local_data.h"

#include "platform/core/error.h"

namespace zd::db::testing {

server::ResultSet rowSet(std::vector<server::Column> columns,
                         std::vector<std::vector<Value>> rows) {
    server::ResultSet result;
    result.columns = std::move(columns);
    result.rows = std::move(rows);
    return result;
}

void EventLog::bind(DataSet& ds) {
    // The handlers hold a pointer to this log, so it must outlive their use, and binding replaces
    // handlers set earlier on the dataset.
    const auto record = [this](const char* name) {
        return [this, name](DataSet&) { events.emplace_back(name); };
    };
    ds.beforeOpen = record("BeforeOpen");
    ds.afterOpen = record("AfterOpen");
    ds.beforeClose = record("BeforeClose");
    ds.afterClose = record("AfterClose");
    ds.beforeInsert = record("BeforeInsert");
    ds.afterInsert = record("AfterInsert");
    ds.beforeEdit = record("BeforeEdit");
    ds.afterEdit = record("AfterEdit");
    ds.beforePost = record("BeforePost");
    ds.afterPost = record("AfterPost");
    ds.beforeCancel = record("BeforeCancel");
    ds.afterCancel = record("AfterCancel");
    ds.beforeDelete = record("BeforeDelete");
    ds.afterDelete = record("AfterDelete");
    ds.beforeScroll = record("BeforeScroll");
    ds.afterScroll = record("AfterScroll");
    ds.onNewRecord = record("OnNewRecord");
    ds.onCalcFields = record("OnCalcFields");
}

void EventLog::bindField(Field& f) {
    f.onValidate = [this](Field& field) { events.push_back(field.name() + ".OnValidate"); };
    f.onChange = [this](Field& field) { events.push_back(field.name() + ".OnChange"); };
}

server::ApplyResult RecordingDataSet::applyChange(const server::Change& change) {
    // Indexed by the numeric value of Kind, so the order must match that enum.
    static const char* const names[] = {"Apply(Insert)", "Apply(Update)", "Apply(Delete)"};
    if (log) log->emplace_back(names[static_cast<int>(change.kind)]);
    // The attempt is logged before the refusal, so a refused change appears in log but not in
    // changes.
    if (!refuse.empty()) throw Error(refuse);
    changes.push_back(change);
    return {1,
            change.kind == server::Change::Kind::Insert
                ? 100 + static_cast<std::int64_t>(changes.size())
                : change.rowId,
            {}};
}

FieldDef fieldDef(std::string name, DataType type, int size, FieldKind kind) {
    FieldDef def;
    def.name = std::move(name);
    def.type = type;
    def.size = size;
    def.kind = kind;
    return def;
}

void declareTeacherFields(DataSet& ds) {
    FieldDef cod = fieldDef("COD", DataType::Integer);
    cod.inKey = true;
    ds.addField(cod);
    FieldDef name = fieldDef("NOMBRE", DataType::String, 10);
    name.label = "Nombre";
    ds.addField(name);
    ds.addField(fieldDef("CIUDAD", DataType::FixedString, 6));
    ds.addField(fieldDef("NOMBRE_CIUDAD", DataType::String, 20, FieldKind::Calculated));
}

server::ResultSet teacherRows() {
    return rowSet({{"COD", DataType::Integer, 0},
                   {"NOMBRE", DataType::String, 10},
                   {"CIUDAD", DataType::FixedString, 6}},
                  {{1, "Ana", "Cali  "}, {2, "bruno", "Bogotá"}, {3, "Carla", "Cali  "}});
}

}  // namespace zd::db::testing
