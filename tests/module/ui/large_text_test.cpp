// The form at a large desktop text size (×1.5 and ×2 of the layout's 8 points): the layout's
// pixel sizes grow with the font, so no caption and no value of a field is cut.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>

#include "module/ui/captura.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/ui_fixture.h"

namespace zd::module::ui {
namespace {

class LargeText : public test::UiFixture, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        desktop = QApplication::font();
        QFont large = desktop;
        large.setPointSizeF(GetParam());
        QApplication::setFont(large);
    }
    void TearDown() override {
        UiFixture::TearDown();
        QApplication::setFont(desktop);
    }
    QFont desktop;
};

// The captions of the labels and the values of the edits shown that do not fit their box.
std::vector<std::string> cut(QWidget& window) {
    std::vector<std::string> wrong;
    for (QLabel* l : window.findChildren<QLabel*>()) {
        const QString text = QString(l->text()).remove(QLatin1Char('&'));
        if (l->isVisibleTo(&window) && !text.isEmpty() && !l->wordWrap() &&
            l->fontMetrics().horizontalAdvance(text) > l->contentsRect().width())
            wrong.push_back("etiqueta «" + text.toStdString() + "»");
    }
    for (QLineEdit* e : window.findChildren<QLineEdit*>()) {
        const QString text = e->text().trimmed();
        const int room = e->width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
        if (e->isVisibleTo(&window) && !text.isEmpty() && e->maximumWidth() == e->minimumWidth() &&
            e->fontMetrics().horizontalAdvance(text) > room)
            wrong.push_back(e->objectName().toStdString() + " «" + text.toStdString() + "»");
    }
    return wrong;
}

TEST_P(LargeText, NoCaptionOrValueIsCut) {
    TFrmDiZoduv& f = form("1");
    ASSERT_TRUE(dm->QryDiZoduv.locate("COD_EMPL", {Value(43512876.0)}));
    f.setRecordViewVisible(true);
    f.resize(1600, 1000);
    f.show();
    for (int page = 0; page < f.PageControl1->count(); ++page) {
        f.PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(cut(f), std::vector<std::string>{}) << GetParam() << " pt, página " << page;
    }
    TCaptura list;
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(cut(list), std::vector<std::string>{}) << GetParam() << " pt, lista";
}

INSTANTIATE_TEST_SUITE_P(Points, LargeText, ::testing::Values(12.0, 16.0));

}  // namespace
}  // namespace zd::module::ui
