#pragma once
// `TDtmGnArbol`: the suite's tree-of-levels service. Trees live in GN_ARBOL (one row per
// company, tree code and tree application) and their nodes in GN_NIVAR.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/db/client_dataset.h"
#include "suite/services/dcom_connection.h"
#include "suite/services/level_tree.h"

namespace zd::suite {

class TDtmGnArbol {
public:
    TDtmGnArbol();

    // The list of the company's trees of one application with code greater than 0, ordered
    // by code: COD_ARBO, NOM_ARBO, CAP_FIJA, CAN_NOVE (provider "DtsPGnArbol").
    db::ClientDataSet& trees() { return trees_; }

    void AbrirArbol(SDCOMConnection& connection, std::int16_t company,
                    const std::string& application);
    // Fills the view with the nodes of the tree (empty when it has none) and wires the
    // double-click handler. `mode` is passed on by callers and not used.
    void CargarArbol(std::int16_t mode, SDCOMConnection& connection, LevelTree& view,
                     std::int16_t company, int tree, std::function<void()> onDoubleClick,
                     const std::string& application);
    // Loads the tree into the view when it holds another one, wires the handler and
    // focuses the node with the identifier (no focus when the tree has no such node).
    void UbicarNodo(SDCOMConnection& connection, LevelTree& view, std::int16_t company, int tree,
                    std::function<void()> onDoubleClick, std::int32_t node,
                    const std::string& application);
    void LimpiarArbol(LevelTree& view);

private:
    db::ClientDataSet trees_{"QryGnArbol"};
    db::ClientDataSet nodes_{"QryGnNivar"};
};

extern TDtmGnArbol* DtmGnArbol;

}  // namespace zd::suite
