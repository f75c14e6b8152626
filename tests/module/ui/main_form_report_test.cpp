// The frame's report commands reach the schedule report.
#include <gtest/gtest.h>

#include <QDialog>

#include "module/ui/frm_di_zoduv.h"
#include "module/ui/ui_fixture.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/qt_app.h"
#include "suite/widgets/speed_button.h"

namespace zd::module::ui {
namespace {

// Passes a button and a menu command through the same click handler and counts the pages of the
// report preview each one opens.
class MainFormReport : public test::UiFixture {};

TEST_F(MainFormReport, PreviewCommandsShowTheReportPreview) {
    TFrmDiZoduv& f = form("1");
    for (QObject* sender : std::initializer_list<QObject*>{f.spbPreview, f.Imprimir3}) {
        int pages = 0;
        // Set again for each sender, before the click that opens the modal. If another kind of
        // window appears, `pages` stays 0 and the check fails.
        zd::testing::whenModalShown([&](QWidget* modal) {
            if (auto* preview = dynamic_cast<report::ReportPreview*>(modal))
                pages = preview->pageCount();
        });
        f.BtnReporteClick(*sender);
        EXPECT_GT(pages, 0) << sender->objectName().toStdString();
    }
}

}  // namespace
}  // namespace zd::module::ui
