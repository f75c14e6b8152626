#pragma once
// A declarative description of one of the data module's remote datasets and the one
// function that applies it. Query texts are given as their lines; the dataset's text is the
// lines each followed by CR LF (leading blanks kept). Parameters are added in the order
// given; a name given twice is one value (db::Params shares it).
#include <string>
#include <vector>

#include "platform/core/data_type.h"
#include "platform/db/client_dataset.h"
#include "platform/db/field.h"

namespace zd::module {

struct ParamDefinition {
    std::string name{};
    DataType type = DataType::String;
};

struct DataSetDefinition {
    // Default initialisers let definitions name only what they set.
    std::string provider{};
    std::vector<std::string> lines{};  // empty: no fixed text
    std::vector<ParamDefinition> params{};
    std::vector<db::FieldDef> fields{};  // declared result fields, in order (field_declaration.h)
    std::string mainTable{};             // empty on every dataset but the header
};

// Gives the inactive dataset its provider, text, parameters and fields, Company 0 and no
// audit fields. Call once per dataset, before it is first opened.
void defineDataSet(db::ClientDataSet& dataSet, const DataSetDefinition& definition);

}  // namespace zd::module
