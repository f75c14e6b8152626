// Small services the business rules share.
#include "module/data/data_module_core.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "suite/services/gn_libre.h"

namespace zd::module {

void DataModuleCore::reConsultar(db::DataSet& dataSet, const std::vector<Value>& values) {
    if (suite::DtmGnLibre) {
        suite::DtmGnLibre->ReConsultar(dataSet, values);
    } else {
        suite::TDtmGnLibre().ReConsultar(dataSet, values);
    }
}

bool DataModuleCore::lookUpReference(db::ClientDataSet& reference, const std::vector<Value>& values,
                                     const char* column, Value* value) {
    if (reference.answerLocally && static_cast<int>(values.size()) == reference.params().count()) {
        db::Params& params = reference.params();
        for (std::size_t i = 0; i < values.size(); ++i)  // converted first, as reConsultar does
            coerce(values[i], params[static_cast<int>(i)].dataType());
        for (std::size_t i = 0; i < values.size(); ++i)
            params[static_cast<int>(i)].setValue(values[i]);
        if (const std::optional<server::ResultSet> held =
                reference.answerLocally(params.toServer())) {
            if (held->rows.empty()) return false;
            if (!column) return true;
            for (std::size_t c = 0; c < held->columns.size(); ++c)
                if (sameText(held->columns[c].name, column)) {
                    *value = held->rows.front().at(c);
                    return true;
                }
        }
    }
    reConsultar(reference, values);
    if (reference.isEmpty()) return false;
    if (column) *value = reference.fieldValue(column);
    return true;
}

DateTime DataModuleCore::serverDateTime() {
    if (heldServerDateTime) return *heldServerDateTime;
    return formConnection_.call("BuscarFechaServidor", {}).asDateTime();
}

suite::TDtmGnArbol& DataModuleCore::treeService() {
    if (!suite::DtmGnArbol) throw Error("El servicio de árboles de niveles no está disponible.");
    return *suite::DtmGnArbol;
}

void DataModuleCore::clearLevelTree() {
    if (form.VirtualStringTree1) treeService().LimpiarArbol(*form.VirtualStringTree1);
}

}  // namespace zd::module
