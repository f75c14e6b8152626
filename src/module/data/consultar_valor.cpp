/*
 * Runs single-value lookups on the main form's general query. ConsultarValor composes the text,
 * binds its dates, opens the query and reads the first field; ConsultarNombre does the same with
 * sharing switched on for that one call.
 */
#include "module/data/data_module_core.h"

#include <utility>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"

namespace zd::module {

DataModuleCore::ComposedLookup DataModuleCore::composeLookup(
    const std::string& columns, const std::string& table, const std::vector<std::string>& keyFields,
    const std::vector<std::string>& keyValues) const {
    return composeSingleValueLookup(columns, table, keyFields, keyValues, companyCode());
}

bool DataModuleCore::EsFecha(const Value& value) {
    // The qualifier selects the namespace function; unqualified, the member would call itself
    // without end.
    return module::EsFecha(value);
}

Value DataModuleCore::ConsultarValor(const std::string& columns, const std::string& table,
                                     const std::vector<std::string>& keyFields,
                                     const std::vector<std::string>& keyValues) {
    if (form.generalQuery == nullptr)
        throw Error("El formulario principal no tiene la consulta general.");
    db::ClientDataSet& query = *form.generalQuery;
    // Closed before composing, so an error there or in a date conversion leaves no earlier row
    // readable.
    query.close();
    const ComposedLookup lookup = composeLookup(columns, table, keyFields, keyValues);
    query.setCommandText(lookup.sql);
    query.params().clear();
    // Parameter names count from 1: two dates fill Param1 and Param2.
    for (std::size_t i = 0; i < lookup.dateTexts.size(); ++i)
        query.params()
            .add("Param" + std::to_string(i + 1), DataType::DateTime)
            .setAsDateTime(textToDateTime(lookup.dateTexts[i]));
    query.open();
    return query.isEmpty() ? Value() : query.field(0).value();
}

Value DataModuleCore::ConsultarNombre(const std::string& columns, const std::string& table,
                                      const std::vector<std::string>& keyFields,
                                      const std::vector<std::string>& keyValues) {
    // Leaves the missing query to ConsultarValor, which raises the error, before the pointer is
    // dereferenced below.
    if (form.generalQuery == nullptr) return ConsultarValor(columns, table, keyFields, keyValues);
    struct Shared {
        db::ClientDataSet& query;
        bool saved;
        // Restores the previous setting on exceptions too, so later lookups on this shared query
        // are not affected.
        ~Shared() { query.shareWithinAction = saved; }
    } shared{*form.generalQuery, std::exchange(form.generalQuery->shareWithinAction, true)};
    return ConsultarValor(columns, table, keyFields, keyValues);
}

}  // namespace zd::module
