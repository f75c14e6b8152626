#include "server/sql/providers.h"

#include <algorithm>

#include "platform/core/error.h"

namespace zd::server {

const std::vector<std::string>& providerNames() {
    static const std::vector<std::string> names = {
        // The module's datasets.
        "DtsPDiZoduv",
        "DtsPNmDdhod",
        "DtsPBiEmple",
        "DtsPNmContr",
        "DtsPMaxNmContr",
        "DtsPBiCargo",
        "DtsPGnCcost",
        "DtsPNmTnomi",
        "DtsPNmDcado",
        "DtsPNmDrdoc",
        "DtsPNmDasig",
        "DtsPNmConce",
        "DtsPSumHorSema",
        "DtsPMaxFecFina",
        "DtsPMaxHorCont",
        "DtsPActNmContr",
        "DtsPDeleteNmDdhod",
        "DtsPGnEmpre",
        "DtsPGnVexof",
        "DtsPTemporal",
        "DtsPHsDoc",           // the synchronisation history
        "DtsPHorarioDocente",  // a teacher's lines across contracts (week picture, clashes)
        // The master form's frame.
        "DtsPError",
        "DtsPGnUempr",
        // The suite's stand-ins: general query, company list, trees, tree nodes, users, notes.
        "DtsPGeneral",
        "DtsPGnEmpreLista",
        "DtsPGnArbol",
        "DtsPGnNivar",
        "DtsPGnUsuar",
        "DtsPGnNotas",
    };
    return names;
}

bool isKnownProvider(std::string_view name) {
    const auto& names = providerNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void requireProvider(std::string_view name) {
    if (!isKnownProvider(name))
        throw Error("El proveedor '" + std::string(name) +
                    "' no existe en el servidor de aplicaciones");
}

}  // namespace zd::server
