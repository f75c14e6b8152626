/*
 * Loads one level tree through the tree service, lets the user pick a node in a modal dialog and
 * keeps the choice for the caller to read afterwards.
 */
#include "suite/widgets/z_nivel.h"

#include "platform/core/error.h"
#include "suite/services/dialogs.h"
#include "suite/services/gn_arbol.h"
#include "suite/services/level_tree.h"
#include "suite/widgets/level_dialog.h"

namespace zd::suite {

TZNivel::TZNivel(QWidget* parent) : TSpeedButton(parent) {
    setText(QStringLiteral("Niveles"));
}

void TZNivel::EjecutarFrmNiveles(int company, int tree, const std::string& application) {
    // Reset before anything can fail, so that an error, an empty tree or a cancelled dialog does
    // not leave the choice of an earlier run.
    chosen_ = false;
    node_ = 0;
    // A service set on this button wins over the shared one.
    TDtmGnArbol* service = Arbol ? Arbol : DtmGnArbol;
    if (!service) throw Error("El servicio de árboles de niveles no está disponible.");
    if (!DataBaseName) throw Error("El selector de niveles no tiene conexión con el servidor.");
    LevelTree levels;
    service->CargarArbol(0, *DataBaseName, levels, static_cast<std::int16_t>(company), tree, {},
                         application);
    if (levels.empty()) {
        dialogs().message("El Árbol [" + std::to_string(tree) + "] ... No tiene niveles.");
        return;
    }
    LevelDialog dialog(levels, NivelCaptura, window());
    if (dialog.exec() != QDialog::Accepted) return;
    if (const auto id = dialog.acceptableNode()) {
        chosen_ = true;
        node_ = *id;
    }
}

}  // namespace zd::suite
