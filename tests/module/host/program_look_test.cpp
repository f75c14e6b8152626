// The module's windows speak Spanish and use the layout's font whatever the machine's locale.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include "module/host/program_look.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/qt_app.h"

namespace zd::module::host {
namespace {

class ProgramLook : public ::testing::Test {
protected:
    void SetUp() override {
        // The default locale is process-wide and is reset before each test. On a Spanish machine
        // the checks could otherwise pass without applyProgramLook having done anything.
        QLocale::setDefault(QLocale::c());  // as on a machine set to the C locale
        applyProgramLook(zd::testing::qtApp());
    }
};

TEST_F(ProgramLook, QtsOwnDialogsAndTheCalendarAreSpanish) {
    QFileDialog dialog(nullptr, QStringLiteral("Exportar a PDF"));
    // A native dialog has no Qt child widgets, so the search for the button box below would find
    // nothing.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    // The ampersand marks the keyboard shortcut and may stand anywhere in the word, so it is
    // removed before comparing.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove('&'), "Cancelar");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save").remove('&'), "Guardar");

    EXPECT_EQ(QLocale().monthName(1), "enero");
    EXPECT_EQ(QLocale().dayName(1), "lunes");
    EXPECT_EQ(QLocale().firstDayOfWeek(), Qt::Monday);
}

// The layout's family at the desktop's own text size (its theme's general font), never
// smaller than the 8 points the layout was drawn for.
TEST_F(ProgramLook, MessageBoxesCarryTheProgramsNameAndFormsTheLayoutsFontAtTheDesktopsSize) {
    QString title;
    zd::testing::whenModalShown([&](QWidget* box) { title = box->windowTitle(); });
    widgets::showInformationBox(nullptr, "Listo.");
    EXPECT_EQ(title, "Horario de Docentes");

    const QFontInfo font(QApplication::font());
    EXPECT_EQ(font.family(), "Liberation Sans");
    const double desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), std::max(8.0, desktop));
}

}  // namespace
}  // namespace zd::module::host
