// A code the header refuses never stays on screen as if it were stored: the focus stays in
// the field with the typed text (as in the lines grid), a save refuses it with the same
// message and stores nothing, Escape shows the stored value again. A value typed and not
// yet left is saved with the header.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTabWidget>

#include "platform/core/text.h"
#include "platform/widgets/qt_app.h"
#include "shown_form.h"
#include "suite/widgets/z_navegador.h"

namespace zd::module::ui {
namespace {

using zd::testing::whenModalShown;

class RefusedValues : public test::ShownForm {};

TEST_F(RefusedValues, ARefusedCodeKeepsTheFocusAndTheTypedTextAndIsNeverSaved) {
    TFrmDiZoduv& f = shownForm();
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    struct Case {
        widgets::DBEdit* code;
        const char* field;
        const char* typed;
        const char* message;
        widgets::DBEdit* name;
    };
    for (const Case& c : {Case{f.DBECodCarg, "COD_CARG", "ZZZ9", "El Cargo [ZZZ9] ... No Existe.",
                               f.DBEDtfNmbCargo},
                          Case{f.DBECodCcos, "COD_CCOS", "999",
                               "El Centro de Costo [999] ... No Existe.", f.DBEDtfNmbCCosto}}) {
        const Value before = stored(c.field);
        const QString nameBefore = c.name->text();
        std::string told;
        whenModalShown([&](QWidget* box) {
            told = static_cast<QMessageBox*>(box)->text().toStdString();
            static_cast<QMessageBox*>(box)->accept();
        });
        typeAndLeave(c.code, c.typed);
        QApplication::processEvents();
        EXPECT_EQ(told, c.message);
        EXPECT_EQ(f.focusWidget(), c.code) << c.field;
        EXPECT_EQ(c.code->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(c.code->selectedText(), QString::fromUtf8(c.typed));
        EXPECT_EQ(c.name->text(), nameBefore);
        EXPECT_EQ(dm->QryDiZoduv.fieldValue(c.field), before);

        // "Grabar" writes the typed text first: refused, nothing stored, still editing.
        dialogs.shown.clear();
        f.ZNvgdrFrm->click(widgets::Navigator::Button::Post);
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{"error: " + std::string(c.message)});
        EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Edit);
        EXPECT_EQ(stored(c.field), before);
        EXPECT_EQ(c.code->text(), QString::fromUtf8(c.typed));

        QTest::keyClick(c.code, Qt::Key_Escape);  // the stored value again
        EXPECT_EQ(c.code->text().trimmed().toStdString(), trim(before.asString()));
        dm->QryDiZoduv.cancel();
    }
}

TEST_F(RefusedValues, AValueTypedAndNotLeftIsSavedWithTheHeader) {
    TFrmDiZoduv& f = shownForm();
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    type(f.DBECodCarg, "DOC03");  // the focus stays in the field
    f.ZNvgdrFrm->click(widgets::Navigator::Button::Post);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);
    EXPECT_EQ(trim(stored("COD_CARG").asString()), "DOC03");
    EXPECT_EQ(f.DBEDtfNmbCargo->text().trimmed(), QStringLiteral("Docente de medio tiempo"));
}

}  // namespace
}  // namespace zd::module::ui
