#include "module/data/dataset_definition.h"

namespace zd::module {

db::FieldDef fixedTextField(std::string name, int width, std::string label) {
    db::FieldDef def;
    def.name = std::move(name);
    def.type = DataType::FixedString;
    def.size = width;
    def.label = std::move(label);
    return def;
}

db::FieldDef typedField(std::string name, DataType type, std::string label) {
    db::FieldDef def;
    def.name = std::move(name);
    def.type = type;
    def.label = std::move(label);
    return def;
}

void defineDataSet(db::ClientDataSet& dataSet, const DataSetDefinition& definition) {
    dataSet.providerName = definition.provider;
    dataSet.company = 0;
    dataSet.auditFields = false;
    dataSet.mainTable = definition.mainTable;
    dataSet.sql().clear();
    for (const std::string& line : definition.lines) dataSet.sql().add(line);
    dataSet.params().clear();
    for (const ParamDefinition& param : definition.params)
        dataSet.params().add(param.name, param.type);
    for (const db::FieldDef& field : definition.fields) dataSet.addField(field);
}

}  // namespace zd::module
