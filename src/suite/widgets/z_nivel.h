#pragma once
// TZNivel, the suite's level picker. EjecutarFrmNiveles shows the nodes of one tree of a
// company (read through the tree service) in the level dialog; afterwards nivelEscogido()
// tells whether the user accepted a node and nodoEscogido() gives its identifier.
// A node can be accepted when its level is at least NivelCaptura (0 and 1: any node).
// OnDemand is kept for the layout and changes nothing (the nodes are always read whole).
// Click() runs OnClick, as for every suite button.
#include <cstdint>
#include <string>

#include "suite/widgets/speed_button.h"

namespace zd::suite {

class SDCOMConnection;
class TDtmGnArbol;

class TZNivel : public TSpeedButton {
    Q_OBJECT
public:
    explicit TZNivel(QWidget* parent = nullptr);

    SDCOMConnection* DataBaseName = nullptr;  // the connection; not owned
    int NivelCaptura = 0;
    bool OnDemand = false;
    TDtmGnArbol* Arbol = nullptr;  // the tree service; the suite's DtmGnArbol when null

    // Errors (no connection, no tree service, server errors) are zd::Error. A tree without
    // nodes shows a plain message and chooses nothing.
    void EjecutarFrmNiveles(int company, int tree, const std::string& application);
    bool nivelEscogido() const { return chosen_; }
    std::int32_t nodoEscogido() const { return node_; }

private:
    bool chosen_ = false;
    std::int32_t node_ = 0;
};

}  // namespace zd::suite
