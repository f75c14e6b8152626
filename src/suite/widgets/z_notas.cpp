/*
 * Turns a click into a notes dialog for the current record. clickBehaviour first gets the key from
 * notesKey, then opens the store and the dialog, and runs OnClick once the dialog has closed. A
 * failure at either step shows a box and returns, so OnClick is skipped.
 */
#include "suite/widgets/z_notas.h"

#include <memory>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/dataset.h"
#include "suite/services/dialogs.h"
#include "suite/services/notes_store.h"
#include "suite/services/session.h"
#include "suite/widgets/notes_dialog.h"

namespace zd::suite {

TZNotas::TZNotas(QWidget* parent) : TSpeedButton(parent) {
    setText(QStringLiteral("Notas"));
    setToolTip(QStringLiteral("Notas Tarsel"));
}

std::string TZNotas::notesKey() const {
    // Returns before the dataset is looked at, so notes of the whole form need no record.
    if (Campo.empty()) return {};
    if (!DataSet || !DataSet->active() || DataSet->isEmpty())
        throw Error("No hay un registro para consultar sus notas.");
    const db::Field* field = DataSet->findField(Campo);
    if (!field) throw Error("El campo " + Campo + " de las notas no existe.");
    return trim(field->asString());
}

void TZNotas::clickBehaviour() {
    std::string key;
    try {
        key = notesKey();
    } catch (const Error& e) {
        dialogs().message(e.message());
        return;
    }
    QString caption =
        QString::fromStdString(TituloForma.empty() ? std::string("Notas") : TituloForma);
    // With TituloForma "Docentes" and key "15" the caption is "Docentes - 15"; an empty key adds
    // nothing.
    if (!key.empty()) caption += QStringLiteral(" - ") + QString::fromStdString(key);
    // Declared before the dialog so that it is destroyed after it: the dialog keeps a reference to
    // the store.
    std::unique_ptr<NotesStore> store;
    std::unique_ptr<NotesDialog> dialog;
    try {
        if (!Conexion)
            throw Error("El botón de notas no tiene conexión con el servidor de aplicaciones.");
        store = std::make_unique<NotesStore>(Conexion->server(), application().tag);
        dialog = std::make_unique<NotesDialog>(*store, Forma, key, Usuario, caption, window());
    } catch (const Error& e) {
        dialogs().error("No se pudieron consultar las notas: " + e.message());
        return;
    }
    dialog->exec();
    if (OnClick) OnClick(*this);
}

}  // namespace zd::suite
