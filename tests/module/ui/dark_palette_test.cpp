// Under a dark desktop palette every value of the main form and the lists reads: each text
// colour the program sets comes with its background, or both come from the palette. The
// pictures scripts/screenshots.sh takes with ZD_SHOTS_DARK=1 show the same.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QTabWidget>

#include "module/ui/captura.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_horario.h"
#include "module/ui/ui_fixture.h"
#include "platform/widgets/readable_colors.h"
#include "suite/widgets/tarsel_dbgrid.h"

namespace zd::module::ui {
namespace {

constexpr double kReadable = 4.5;

QPalette darkPalette() {
    const QColor window(0x31, 0x36, 0x3b), base(0x23, 0x26, 0x29), text(0xef, 0xf0, 0xf1);
    QPalette p(window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, window);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
        p.setColor(role, text);
    return p;
}

class DarkPalette : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        light = QApplication::palette();
        QApplication::setPalette(darkPalette());
    }
    void TearDown() override {
        UiFixture::TearDown();
        QApplication::setPalette(light);
    }
    QPalette light;
};

// Every edit's and label's text against what it is drawn on, and every grid cell's.
std::vector<std::string> unreadable(QWidget& window) {
    std::vector<std::string> wrong;
    const auto check = [&](const QString& what, const QColor& text, const QColor& back) {
        if (widgets::contrastRatio(text, back) < kReadable)
            wrong.push_back(what.toStdString() + " " + text.name().toStdString() + " sobre " +
                            back.name().toStdString());
    };
    for (QLineEdit* e : window.findChildren<QLineEdit*>())
        if (e->isVisibleTo(&window))
            check(e->objectName(), e->palette().color(QPalette::Text),
                  e->palette().color(QPalette::Base));
    for (QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisibleTo(&window) && !l->text().isEmpty())
            check(l->objectName() + " «" + l->text() + "»", l->palette().color(l->foregroundRole()),
                  l->palette().color(l->backgroundRole()));
    for (suite::TTarselDBgrid* grid : window.findChildren<suite::TTarselDBgrid*>()) {
        const auto& model = grid->tableModel();
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex cell = model.index(0, c);
            const QVariant text = model.data(cell, Qt::ForegroundRole);
            const QVariant back = model.data(cell, Qt::BackgroundRole);
            check(grid->objectName() + "." + QString::fromStdString(model.columnAt(c)->fieldName),
                  text.isValid() ? text.value<QColor>() : grid->palette().color(QPalette::Text),
                  back.isValid() ? back.value<QColor>() : grid->palette().color(QPalette::Base));
        }
    }
    return wrong;
}

TEST_F(DarkPalette, EveryValueOfTheFormAndTheListsReads) {
    TFrmDiZoduv& f = form("1");
    ASSERT_TRUE(dm->QryDiZoduv.locate("COD_EMPL", {Value(43512876.0)}));
    f.setRecordViewVisible(true);
    f.show();
    for (int page = 0; page < f.PageControl1->count(); ++page) {
        f.PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(unreadable(f), std::vector<std::string>{}) << page;
    }
    TCaptura list;
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(unreadable(list), std::vector<std::string>{});
    TFrmHorario time;
    time.show();
    QApplication::processEvents();
    EXPECT_EQ(unreadable(time), std::vector<std::string>{});
}

// The read-only grey of a light desktop becomes a shade of the dark one's window, its text
// the palette's own; on a light desktop it stays the layout's grey with dark text.
TEST(ReadableColors, AFixedBackgroundComesWithATextThatReadsOnIt) {
    const QColor grey(233, 233, 233);
    EXPECT_EQ(widgets::shadeFor(grey, QPalette(Qt::white)), grey);
    const QPalette dark = darkPalette();
    const QColor shade = widgets::shadeFor(grey, dark);
    EXPECT_NE(shade, grey);
    EXPECT_GE(widgets::contrastRatio(shade, dark.color(QPalette::Text)), kReadable);
    EXPECT_EQ(widgets::readableTextOn(grey, Qt::white), QColor(Qt::black));
    EXPECT_EQ(widgets::readableTextOn(QColor(0x23, 0x26, 0x29)), QColor(Qt::white));
}

}  // namespace
}  // namespace zd::module::ui
