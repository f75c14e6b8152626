// A grid and a navigator over a dataset that fetches in packets: the first screen holds one
// packet and asks no count; scrolling to the bottom brings the next packet; Ctrl+End and
// "Último" reach the server's last row.
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "platform/db/client_dataset.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/qt_app.h"
#include "server/backends.h"
#include "support/request_log_connection.h"
#include "support/temp_database.h"

namespace zd::testing {
namespace {

using widgets::DBGrid;
using widgets::Navigator;

// The total is ten times the packet, so reaching the last row by reading every packet would
// clearly show in the count of rows fetched.
constexpr int kCentres = 1000;
constexpr int kPacket = 100;

// kCentres cost centres of company 1 on a real SQLite file, read in packets of kPacket through
// a connection that counts the rows fetched and the server's counts; a grid and a navigator
// on them, shown.
class GridPackets : public ::testing::Test {
protected:
    // The rows are inserted before the logging connection gets its target, so the insert does not
    // pass through the log. The grid, the navigator and their error handlers are in place before
    // the dataset opens, so the requests counted include whatever the controls cause while
    // opening.
    GridPackets() {
        connection_ = server::openSqliteConnection(file_.path);
        connection_->execute("DtsPGeneral",
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                             " WHERE i < " +
                                 std::to_string(kCentres) +
                                 ") INSERT INTO GN_CCOST (COD_EMPR, COD_CCOS, NOM_CCOS)"
                                 " SELECT 1, i, 'Facultad ' || i FROM n",
                             {});
        log_.target = connection_.get();
        centres.providerName = "DtsPGeneral";
        centres.remoteServer = &log_;
        centres.packetRecords = kPacket;
        centres.setCommandText(
            "SELECT COD_CCOS, NOM_CCOS FROM GN_CCOST WHERE COD_EMPR = 1 ORDER BY COD_CCOS");
        grid.setDataSource(&source_);
        // No test here expects an error, so one reported by a control fails the test with its
        // message instead of passing unseen.
        grid.setErrorHandler([](const std::string& m) { ADD_FAILURE() << m; });
        grid.resize(400, 300);
        grid.show();
        navigator.onError = [](const std::string& m) { ADD_FAILURE() << m; };
        navigator.setDataSource(&source_);
        centres.open();
        QApplication::processEvents();
    }
    // The dataset is closed while the grid, the navigator and the connection still exist. The
    // members then go in reverse order, the controls before the source they are bound to.
    ~GridPackets() override { centres.close(); }

    // This is the number of rows the grid offers, which can be more than the number fetched: after
    // a jump to the end it is 1000 with fewer than 300 fetched.
    int rows() const { return grid.model()->rowCount(); }
    bool usable(Navigator::Button b) const { return navigator.button(b)->isEnabled(); }
    std::int64_t currentCode() { return centres.fieldByName("COD_CCOS").asInteger(); }

    QApplication& app_ = qtApp();  // before the widgets below
    test::TempDatabase file_{"grid_packets"};
    std::unique_ptr<server::Connection> connection_;
    test::RequestLogConnection log_;
    db::ClientDataSet centres{"Centros"};
    db::DataSource source_{&centres};
    DBGrid grid;
    Navigator navigator;
};

TEST_F(GridPackets, TheFirstScreenHoldsOnePacketAndScrollingToTheBottomBringsTheNext) {
    EXPECT_EQ(rows(), kPacket);
    EXPECT_EQ(grid.verticalHeader()->count(), kPacket) << "the row headers follow the rows held";
    EXPECT_EQ(log_.rowsFetched, static_cast<std::size_t>(kPacket));
    // The button must stay enabled on the knowledge that another packet may follow, since no total
    // has been asked for.
    EXPECT_TRUE(usable(Navigator::Button::Next)) << "more rows are to come";
    EXPECT_TRUE(usable(Navigator::Button::Last));
    EXPECT_EQ(log_.countsAsked, 0u) << "neither the grid nor the navigator needs the count";

    QScrollBar& bar = *grid.verticalScrollBar();
    // Moving the bar to its end is the sign that more rows are wanted. They have arrived once the
    // events are processed: 100 rows become 200.
    bar.setValue(bar.maximum());
    QApplication::processEvents();
    EXPECT_EQ(rows(), 2 * kPacket);
    EXPECT_EQ(log_.rowsFetched, static_cast<std::size_t>(2 * kPacket));
    EXPECT_EQ(centres.recNo(), 1) << "scrolling does not move the current record";
    // Rows count from 0 and codes from 1, so row 199 shows code 200. This proves that the second
    // packet continues where the first one ended.
    EXPECT_EQ(grid.model()->index(2 * kPacket - 1, 0).data().toString(), QStringLiteral("200"));
    EXPECT_EQ(log_.countsAsked, 0u);
}

TEST_F(GridPackets, CtrlEndAndLastReachTheServersLastRow) {
    // The jump reads rows at the end of the data directly. The grid must still place them at their
    // true position, which is why its last row is 999 and not the end of the rows held.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(currentCode(), kCentres);
    EXPECT_EQ(rows(), kCentres);
    EXPECT_EQ(grid.currentIndex().row(), kCentres - 1);
    EXPECT_LT(log_.rowsFetched, static_cast<std::size_t>(3 * kPacket)) << "not the rows between";
    EXPECT_FALSE(usable(Navigator::Button::Next));
    EXPECT_FALSE(usable(Navigator::Button::Last));

    // Going back to the first record and then to the last again checks that the jump left both
    // ends usable, and that the button does the same as the keys.
    navigator.click(Navigator::Button::First);
    EXPECT_EQ(currentCode(), 1);
    EXPECT_TRUE(usable(Navigator::Button::Next));
    navigator.click(Navigator::Button::Last);
    EXPECT_EQ(currentCode(), kCentres);
    EXPECT_EQ(grid.currentIndex().row(), kCentres - 1);
}

TEST_F(GridPackets, NextPastThePacketFetchesTheFollowingOneAndTheGridFollows) {
    // Record numbers count from 1, so this is the last row of the first packet. Next has to fetch
    // before it can move.
    centres.setRecNo(kPacket);
    EXPECT_TRUE(usable(Navigator::Button::Next)) << "at the end of the rows held, not the data";
    navigator.click(Navigator::Button::Next);
    EXPECT_EQ(currentCode(), kPacket + 1);
    // At least the next row must be there; how many more arrive with it is left open.
    EXPECT_GE(rows(), kPacket + 1);
    // Record 101 is row 100 of the grid, so the current cell has moved into the newly added rows.
    EXPECT_EQ(grid.currentIndex().row(), kPacket);
    EXPECT_EQ(log_.countsAsked, 0u);
}

}  // namespace
}  // namespace zd::testing
