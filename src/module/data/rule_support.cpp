// Small services the business rules share.
#include "module/data/data_module_core.h"
#include "platform/core/error.h"
#include "suite/services/gn_libre.h"

namespace zd::module {

// Prefers the shared service; without one, a temporary service lives just for this call.
void DataModuleCore::reConsultar(db::DataSet& dataSet, const std::vector<Value>& values) {
    if (suite::DtmGnLibre) {
        suite::DtmGnLibre->ReConsultar(dataSet, values);
    } else {
        suite::TDtmGnLibre().ReConsultar(dataSet, values);
    }
}

// A held answer comes first and spares the query, so callers must use the return value and *value,
// not the rows of reference. Otherwise the keys are queried, and no row gives false with *value
// untouched. column may be null when existence is enough; with a column, value must point to
// storage.
bool DataModuleCore::lookUpReference(db::ClientDataSet& reference, std::span<const Value> values,
                                     const char* column, Value* value) {
    if (heldLookup)
        if (const std::optional<HeldLookup> held = heldLookup(reference, values, column)) {
            if (held->found && column) *value = held->value;
            return held->found;
        }
    reConsultar(reference, std::vector<Value>(values.begin(), values.end()));
    if (reference.isEmpty()) return false;
    if (column) *value = reference.fieldValue(column);
    return true;
}

DateTime DataModuleCore::serverDateTime() {
    if (heldServerDateTime) return *heldServerDateTime;
    return formConnection_.call("BuscarFechaServidor", {}).asDateTime();
}

// Throws when the service is absent, so the reference returned is bound to an existing object.
suite::TDtmGnArbol& DataModuleCore::treeService() {
    if (!suite::DtmGnArbol) throw Error("El servicio de árboles de niveles no está disponible.");
    return *suite::DtmGnArbol;
}

void DataModuleCore::clearLevelTree() {
    if (form.VirtualStringTree1) treeService().LimpiarArbol(*form.VirtualStringTree1);
}

}  // namespace zd::module
