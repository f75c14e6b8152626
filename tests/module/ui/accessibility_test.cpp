// What assistive technology finds: every control that takes the focus has a name, walked
// through Qt's accessibility tree as a screen reader walks it; lookup buttons are named by
// what they look up; grid cells are read without their blank padding; required fields are
// told by more than a colour.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include "module/ui/captura.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_horario.h"
#include "module/ui/ui_fixture.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/qt_app.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"

namespace zd::module::ui {
namespace {

// The objects under `root`'s accessible interface, shown and taking the focus, that have no
// name; each given as its widget's objectName (or class) and role.
void nameless(QAccessibleInterface* node, QStringList& out, QSet<QAccessibleInterface*>& seen) {
    if (!node || seen.contains(node)) return;
    seen.insert(node);
    const QAccessible::State state = node->state();
    if (state.focusable && !state.invisible && !state.disabled &&
        node->text(QAccessible::Name).trimmed().isEmpty()) {
        QObject* object = node->object();
        const QString what = object && !object->objectName().isEmpty()
                                 ? object->objectName()
                                 : (object ? QString::fromLatin1(object->metaObject()->className())
                                           : QStringLiteral("?"));
        out << QStringLiteral("%1 (rol %2)").arg(what).arg(node->role());
    }
    // A grid's cells are named by their text; an empty cell is no control of its own.
    if (node->role() == QAccessible::Table) return;
    for (int i = 0; i < node->childCount(); ++i) nameless(node->child(i), out, seen);
}

std::string namelessIn(QWidget& window) {
    QStringList out;
    QSet<QAccessibleInterface*> seen;
    nameless(QAccessible::queryAccessibleInterface(&window), out, seen);
    return out.join(QStringLiteral(", ")).toStdString();
}

class Accessibility : public test::UiFixture {};

TEST_F(Accessibility, EveryFocusableControlOfEveryPageHasAName) {
    TFrmDiZoduv& f = form("1");
    f.resize(1200, 800);
    f.show();
    QApplication::processEvents();
    dm->QryDiZoduv.edit();  // the date and category buttons are enabled while editing
    EXPECT_EQ(namelessIn(f), "") << "tabla";
    f.setRecordViewVisible(true);
    for (QTabWidget* tabs : {f.PageControl2, f.PageControl1})
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            EXPECT_EQ(namelessIn(f), "") << tabs->tabText(page).toStdString();
        }
    dm->QryDiZoduv.cancel();

    TCaptura list;
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(namelessIn(list), "") << "lista";
    TFrmHorario time;
    time.show();
    QApplication::processEvents();
    EXPECT_EQ(namelessIn(time), "") << "hora";
    report::ReportPreview preview(report::PreparedReport{}, nullptr);
    preview.show();
    QApplication::processEvents();
    EXPECT_EQ(namelessIn(preview), "") << "vista preliminar";
}

TEST_F(Accessibility, LookupButtonsAreNamedByWhatTheyLookUp) {
    TFrmDiZoduv& f = form("1");
    for (const auto& [button, name] : std::initializer_list<std::pair<QWidget*, const char*>>{
             {f.ZPFBiEmple, "Lupa de Ayuda Docentes (F4)"},
             {f.ZsFecRein, "Fecha de Reingreso (F4)"},
             {f.ZPFDepartamento, "Lupa de Ayuda Departamentos (F4)"}}) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), QString::fromUtf8(name));
    }
}

TEST_F(Accessibility, CellsAreReadWithoutTheirPaddingAndRequiredFieldsSaySo) {
    TFrmDiZoduv& f = form("1");
    const auto& model = f.DBGFrm->tableModel();
    int names = -1;
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.columnAt(c)->fieldName == "DtfNmbDocente") names = c;
    ASSERT_GE(names, 0);
    const QModelIndex cell = model.index(0, names);
    const QString shown = model.data(cell, Qt::DisplayRole).toString();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(f.DBGFrm);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->tableInterface(), nullptr);
    const QString read = grid->tableInterface()->cellAt(0, names)->text(QAccessible::Name);
    EXPECT_FALSE(read.isEmpty());
    EXPECT_NE(read, shown);  // "ANA MARÍA" as shown comes padded to the field's width
    EXPECT_EQ(read, shown.trimmed());

    // Required: in bold and in the field's description; a field that may stay empty: neither.
    EXPECT_TRUE(f.LblCodEmpl->font().bold());
    EXPECT_EQ(f.DBECodEmpl->accessibleDescription(), QStringLiteral("Campo obligatorio"));
    const auto* area = f.findChild<QLabel*>(QStringLiteral("Lbl5"));
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->font().bold());
    EXPECT_TRUE(f.DBEdit5->accessibleDescription().isEmpty());
}

}  // namespace
}  // namespace zd::module::ui
