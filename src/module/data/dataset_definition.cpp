/*
 * Copies a definition into a dataset, replacing its text and parameters.
 */
#include "module/data/dataset_definition.h"

namespace zd::module {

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
    // Fields are added without clearing earlier ones, unlike the text and parameters, so a second
    // call would add them again.
    for (const db::FieldDef& field : definition.fields) dataSet.addField(field);
}

}  // namespace zd::module
