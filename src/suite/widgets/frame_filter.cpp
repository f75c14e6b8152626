// TfrmFormaMaestro: the filter sign of the status panel. While DBQbe1's criteria restrict the
// header, LblFiltro says which ("Filtro: Nombres contiene «ana»", cut with "…" when long,
// whole in its hint and accessible name) and "Quitar filtro" (BtnQuitarFiltro, also Edición ›
// Quitar filtro, Ctrl+Mayús+Q) shows every header of the company again.
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "platform/db/dataset.h"
#include "platform/widgets/record_commands.h"
#include "suite/services/dialogs.h"
#include "suite/widgets/forma_maestro.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/speed_button.h"

namespace zd::suite {
namespace {

constexpr int kShownChars = 60;  // of the criteria in the panel; the hint has them all

}  // namespace

void TfrmFormaMaestro::bindFilterSign() {
    LblFiltro = new QLabel(PnlAuditoria);
    BtnQuitarFiltro = new TSpeedButton(PnlAuditoria);
    BtnQuitarFiltro->setText(QStringLiteral("&Quitar filtro"));
    auto* quitar = new TMenuItem(QStringLiteral("&Quitar filtro"), this);
    quitar->setObjectName(QStringLiteral("QuitarFiltro1"));
    quitar->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q));
    quitar->setShortcutContext(Qt::WindowShortcut);
    BtnQuitarFiltro->setToolTip(
        widgets::hintWithKeys(QStringLiteral("Mostrar todos los horarios"), quitar->shortcut()));
    BtnQuitarFiltro->OnClick = [this](QObject&) { QuitarFiltro(); };
    quitar->OnClick = [this](QObject&) { QuitarFiltro(); };
    for (QAction* menu : MainMenu->actions())
        if (menu->menu() && menu->menu()->objectName() == QLatin1String("Edicion1"))
            menu->menu()->insertAction(Comandos->lookupAction(), quitar);
    if (auto* row = qobject_cast<QHBoxLayout*>(PnlAuditoria->layout())) {
        const int at = row->indexOf(LblEstado);
        row->insertWidget(at, LblFiltro);
        row->insertWidget(at + 1, BtnQuitarFiltro);
        row->insertSpacing(at + 2, 12);
    }
    DBQbe1->onCriteriaChanged = [this](TZSDBQbe&) { showFilterSign(); };
    showFilterSign();
}

void TfrmFormaMaestro::showFilterSign() {
    const std::vector<TZSDBQbe::Criterion>& criteria = DBQbe1->lastCriteria();
    const QString words = QString::fromStdString(DBQbe1->criteriaText(criteria));
    const db::DataSet* filtered = DBQbe1->dataSet();
    const bool none = filtered && filtered->active() && filtered->isEmpty();
    const QString whole = QStringLiteral("Filtro: %1%2")
                              .arg(words, none ? QStringLiteral(" (ninguno coincide)") : QString());
    LblFiltro->setText(words.size() > kShownChars
                           ? QStringLiteral("Filtro: %1…%2")
                                 .arg(words.left(kShownChars),
                                      none ? QStringLiteral(" (ninguno coincide)") : QString())
                           : whole);
    LblFiltro->setToolTip(whole);
    LblFiltro->setAccessibleName(whole);
    LblFiltro->setVisible(!criteria.empty());
    BtnQuitarFiltro->setVisible(!criteria.empty());
    filterChanged();
}

void TfrmFormaMaestro::QuitarFiltro() {
    if (DBQbe1->lastCriteria().empty() || !DBQbe1->dataSet()) return;
    DBQbe1->apply({});
}

}  // namespace zd::suite
