// TfrmFormaMaestro: the frame's keys. Edición holds the record commands (RecordCommands, on
// the navigator of the part that holds the focus; ZNvgdrFrm by default) and the
// query-by-example; Archivo prints with Ctrl+P and previews with Ctrl+Mayús+P; Ver shows the
// table with Ctrl+1 and the form with Ctrl+2, giving the view shown the focus. Every tool
// button's hint names its keys.
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>

#include "platform/widgets/control_names.h"
#include "platform/widgets/keyboard_focus.h"
#include "platform/widgets/record_commands.h"
#include "suite/widgets/forma_maestro.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_navegador.h"

namespace zd::suite {
namespace {

void keys(QAction* action, const QKeySequence& sequence) {
    action->setShortcut(sequence);
    action->setShortcutContext(Qt::WindowShortcut);
}

}  // namespace

void TfrmFormaMaestro::bindFrameKeys() {
    Comandos = new widgets::RecordCommands(*this);
    Comandos->addNavigator(*ZNvgdrFrm);

    auto* edit = new QMenu(QStringLiteral("&Edición"), MainMenu);
    widgets::nameControl(edit, "Edicion1");
    const QList<QAction*> menus = MainMenu->actions();
    MainMenu->insertMenu(menus.size() > 1 ? menus[1] : nullptr, edit);  // after Archivo
    Comandos->fillMenu(*edit);
    ConsultaEjemplo1 = new TMenuItem(QStringLiteral("Consulta por &ejemplo..."), this);
    keys(ConsultaEjemplo1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    ConsultaEjemplo1->OnClick = [this](QObject&) { DBQbe1->click(); };
    edit->insertAction(Comandos->lookupAction(), ConsultaEjemplo1);
    DBQbe1->setToolTip(widgets::hintWithKeys(DBQbe1->toolTip(), ConsultaEjemplo1->shortcut()));

    keys(Imprimir1, QKeySequence(Qt::CTRL | Qt::Key_P));
    keys(Imprimir3, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    spbReporte->setToolTip(widgets::hintWithKeys(spbReporte->toolTip(), Imprimir1->shortcut()));
    spbPreview->setToolTip(widgets::hintWithKeys(spbPreview->toolTip(), Imprimir3->shortcut()));

    keys(VerTabla, QKeySequence(Qt::CTRL | Qt::Key_1));
    keys(VerFormulario, QKeySequence(Qt::CTRL | Qt::Key_2));
    VerTabla->OnClick = [this](QObject&) { showViewFocused(false); };
    VerFormulario->OnClick = [this](QObject&) { showViewFocused(true); };
    spbVista->setToolTip(spbVista->toolTip() +
                         QStringLiteral(" (%1, %2)")
                             .arg(VerTabla->shortcut().toString(QKeySequence::NativeText),
                                  VerFormulario->shortcut().toString(QKeySequence::NativeText)));
}

void TfrmFormaMaestro::showViewFocused(bool recordView) {
    setRecordViewVisible(recordView);
    QWidget* first = recordView && ScBFrm->widget() ? widgets::firstTabStop(*ScBFrm->widget())
                                                    : static_cast<QWidget*>(DBGFrm);
    if (first) first->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace zd::suite
