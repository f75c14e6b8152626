// On the demo database every grid and list opens readable: no column of the header grid,
// the lines grid or any lookup list is narrower than its title or than the longest value
// of the rows it fetched.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "module/ui/captura.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/ui_fixture.h"
#include "platform/widgets/grid_header.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/zp_field.h"

namespace zd::module::ui {
namespace {

// Every column of `grid` whose title or one of whose fetched values is painted cut, as
// "grid: title (width < needed)".
std::vector<std::string> cutColumns(const widgets::DBGrid& grid) {
    std::vector<std::string> cut;
    const QHeaderView& header = *grid.horizontalHeader();
    QFont boldTitle = header.font();
    boldTitle.setBold(true);  // the current cell's column
    const int cellMargins =
        2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) +
        (grid.showGrid() ? 1 : 0);
    const QAbstractItemModel& model = *grid.model();
    for (int column = 0; column < model.columnCount(); ++column) {
        const QString title = model.headerData(column, Qt::Horizontal).toString();
        QStyleOptionHeader section;
        section.rect = QRect(0, 0, grid.columnWidth(column), header.height());
        const int titleRoom =
            header.style()->subElementRect(QStyle::SE_HeaderLabel, &section, &header).width();
        int needed =
            QFontMetrics(boldTitle).horizontalAdvance(title) - titleRoom + grid.columnWidth(column);
        const int fetched = std::min(model.rowCount(), grid.tableModel().fetchedRowCount());
        for (int row = 0; row < fetched; ++row) {
            const QString text = model.index(row, column).data().toString().trimmed();
            needed = std::max(needed, grid.fontMetrics().horizontalAdvance(text) + cellMargins);
        }
        if (grid.columnWidth(column) < needed)
            cut.push_back(grid.objectName().toStdString() + ": " + title.toStdString() + " (" +
                          std::to_string(grid.columnWidth(column)) + " < " +
                          std::to_string(needed) + ")");
    }
    return cut;
}

class ReadableGrids : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        captura = std::make_unique<TCaptura>();
        Captura = captura.get();
    }
    void TearDown() override {
        Captura = nullptr;
        captura.reset();
        UiFixture::TearDown();
    }

    // Clicks `button` and returns the cut columns of the list it opens (answering criteria
    // first when it asks for them).
    std::vector<std::string> cutColumnsOfList(suite::TZPField& button) {
        std::vector<std::string> cut{"the list did not open"};
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            if (modal != captura.get()) {  // the criteria of a list that asks for them first
                for (auto* b : modal->findChildren<QPushButton*>())
                    if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Aceptar")) b->click();
                return;
            }
            QApplication::processEvents();
            cut = cutColumns(*captura->DBGrid1);
            for (std::string& c : cut) c = button.objectName().toStdString() + " " + c;
            poll.stop();
            captura->BitBtn2->click();
        });
        poll.start(10);
        button.Click();
        return cut;
    }

    std::unique_ptr<TCaptura> captura;
};

TEST_F(ReadableGrids, NoColumnOfAGridOrListIsNarrowerThanItsTitleOrItsLongestValue) {
    TFrmDiZoduv& f = form("1");
    f.resize(1600, 1000);
    f.show();
    QApplication::processEvents();
    EXPECT_EQ(cutColumns(*f.DBGFrm), std::vector<std::string>{});

    auto& headers = dm->QryDiZoduv;
    for (headers.first(); !headers.eof(); headers.next())
        if (dm->QryNmDdhod.recordCount() > 1) break;
    ASSERT_FALSE(headers.eof()) << "the demo has a header with lines";
    f.setRecordViewVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(cutColumns(*f.DBGNmDdhod), std::vector<std::string>{});

    headers.edit();
    for (suite::TZPField* button :
         {f.ZPFBiEmple, f.ZPFNmDcado, f.ZPFBiCargo, f.ZPFNmTnomi, f.ZPFGnCcost, f.ZPFCentro,
          f.ZPFArea, f.ZPFNmDasig, f.ZPFCodCohe, f.ZPFCodCcos, f.ZPFCodCogn})
        EXPECT_EQ(cutColumnsOfList(*button), std::vector<std::string>{});
    headers.cancel();
}

}  // namespace
}  // namespace zd::module::ui
