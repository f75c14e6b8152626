// DBGrid columns: opened as wide as their layout width, title and longest fetched value;
// titles cut with "…"; the user's widths and order remembered per grid and user, and reset.
#include <QAction>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTest>
#include <algorithm>
#include <memory>

#include "platform/db/client_dataset.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/grid_column_settings.h"
#include "platform/widgets/grid_header.h"
#include "platform/widgets/qt_app.h"
#include "server/backends.h"
#include "support/temp_database.h"

namespace zd::testing {
namespace {

using widgets::ColumnLayout;
using widgets::DBGrid;
using widgets::GridColumn;
using widgets::GridColumnSettings;

// The grid's object name and the settings helper must use the same text, since it is part of the
// key under which a layout is saved.
const QString kGridName = QStringLiteral("DBGPrueba");

// A width left at 0 means that the layout asks for none, and the column is sized by its title and
// values alone.
GridColumn column(const char* field, const char* title, int width = 0) {
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    return c;
}

// Cost centres of company 1 on a real SQLite file, read in packets of 10: a long title over
// short codes, a short title over long names, a layout width wider than both, and a last
// column. Row 20 (not in the first packet) has the longest name.
class GridColumns : public ::testing::Test {
protected:
    GridColumns() {
        qtApp();
        connection_ = server::openSqliteConnection(file_.path);
        // Codes run from 1 to 25 and the query sorts by them. Code 21 has the long name and lies
        // behind two packets of 10, so a grid that has fetched only codes 1 to 10 cannot know its
        // width.
        connection_->execute(
            "DtsPGeneral",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25)"
            " INSERT INTO GN_CCOST (COD_EMPR, COD_CCOS, NOM_CCOS)"
            " SELECT 1, i, CASE WHEN i = 21 THEN 'Departamento de Educación Continuada y"
            " Proyección Social Regional' ELSE 'Facultad ' || i END FROM n",
            {});
        centres.providerName = "DtsPGeneral";
        centres.remoteServer = connection_.get();
        centres.packetRecords = 10;
        centres.setCommandText(
            "SELECT COD_CCOS, NOM_CCOS, COD_EMPR, COD_EMPR AS OTRO FROM GN_CCOST"
            " WHERE COD_EMPR = 1 ORDER BY COD_CCOS");
    }
    // Saved layouts outlive the grid and the fixture. Forgetting those of both users keeps the
    // widths of one test from changing the start of the next.
    ~GridColumns() override {
        for (const char* user : {"ana", "luis"}) settingsOf(user).forget();
    }

    static std::vector<GridColumn> layout() {
        return {column("COD_CCOS", "Código del Centro de Costo"), column("NOM_CCOS", "Nombre"),
                column("COD_EMPR", "Empresa", 150), column("OTRO", "Otro")};
    }
    // The field list is what a saved layout is checked against when loaded, so it must name the
    // same columns as the layout above.
    static GridColumnSettings settingsOf(const std::string& user) {
        return GridColumnSettings(kGridName, user, {"COD_CCOS", "NOM_CCOS", "COD_EMPR", "OTRO"});
    }

    // A grid of the centres for `user`, open and fitted.
    std::unique_ptr<DBGrid> openGrid(const std::string& user) {
        // Closing first makes the open below a real one, even when an earlier grid has already
        // opened the dataset. Opening is what sets off the fit.
        centres.close();
        auto grid = std::make_unique<DBGrid>();
        grid->setObjectName(kGridName);
        // The name and the user together choose the saved layout, and both are given before the
        // dataset opens, so that a remembered layout can be found by then.
        grid->setColumnsUser([user] { return user; });
        grid->setColumns(layout());
        grid->setDataSource(&source_);
        grid->resize(900, 150);
        grid->show();
        centres.open();
        // The fit is not finished when open returns; the pending events have to run before any
        // width is read.
        QApplication::processEvents();
        return grid;
    }

    // The widths are listed by logical column, so the positions stay the same after the user has
    // moved a column.
    static std::vector<int> widths(const DBGrid& grid) {
        std::vector<int> all;
        for (int c = 0; c < grid.model()->columnCount(); ++c) all.push_back(grid.columnWidth(c));
        return all;
    }
    // Position v of the result holds the logical column shown there: {2, 0, 1, 3} means that the
    // third column is displayed first and the others keep their order.
    static std::vector<int> visualOrder(const DBGrid& grid) {
        std::vector<int> logical;
        for (int v = 0; v < grid.horizontalHeader()->count(); ++v)
            logical.push_back(grid.horizontalHeader()->logicalIndex(v));
        return logical;
    }

    // The user's mouse on the header, in its viewport's coordinates.
    static int rightEdge(const DBGrid& grid, int logical) {
        // The last pixel still inside the section is close enough to the border for the header to
        // take a press there as the start of a resize.
        const QHeaderView& header = *grid.horizontalHeader();
        return header.sectionViewportPosition(logical) + header.sectionSize(logical) - 1;
    }
    // Where the press lands decides the effect: near an edge it resizes, inside a title it moves
    // the column. The way is split into four moves, so a drag of 40 pixels passes 10, 20, 30 and
    // 40, as a real mouse would, before the release.
    static void drag(DBGrid& grid, int fromX, int toX) {
        QWidget* header = grid.horizontalHeader()->viewport();
        const int y = header->height() / 2;
        QTest::mousePress(header, Qt::LeftButton, {}, QPoint(fromX, y));
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(header, QPoint(fromX + (toX - fromX) * step / 4, y));
        QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(toX, y));
    }

    // Members are destroyed in reverse order: the source before its dataset, the dataset before
    // the connection it reads from, and the connection before the database file.
    test::TempDatabase file_{"grid_columns"};
    std::unique_ptr<server::Connection> connection_;
    db::ClientDataSet centres{"Centros"};
    db::DataSource source_{&centres};
};

TEST_F(GridColumns, EachColumnOpensAsWideAsItsLayoutItsBoldTitleAndItsLongestFetchedValue) {
    const auto grid = openGrid("ana");
    ASSERT_EQ(centres.fetchedRecordCount(), 10) << "fitting fetches no further packet";
    QFont bold = grid->horizontalHeader()->font();
    // The expected title width is taken in bold because a header title becomes bold when its
    // column is current. A fit to the normal font would clip it at that moment.
    bold.setBold(true);  // the title of the current cell's column
    const int titleMargins =
        2 * grid->horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin);
    const QFontMetrics cells(grid->font());
    const std::vector<GridColumn> columns = layout();
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const GridColumn& given = columns[static_cast<std::size_t>(c)];
        int longest = 0;
        // Only the ten fetched rows are measured, as in the fit itself; asking for more would hide
        // a grid that fetches rows just to size its columns.
        for (int row = 0; row < 10; ++row)
            longest = std::max(
                longest,
                cells.horizontalAdvance(grid->model()->index(row, c).data().toString().trimmed()));
        const int title = QFontMetrics(bold).horizontalAdvance(QString::fromStdString(given.title));
        EXPECT_GE(grid->columnWidth(c), given.width) << given.fieldName;
        EXPECT_GE(grid->columnWidth(c), title + titleMargins) << given.fieldName;
        // The comparison is strict and leaves slack, because a column exactly as wide as its text
        // would have no room for the cell's margins.
        EXPECT_GT(grid->columnWidth(c), longest + 6) << given.fieldName;
    }
    const QString unfetched =
        QStringLiteral("Departamento de Educación Continuada y Proyección Social Regional");
    // The column is narrower than the name of code 21, which shows that the fit did not look
    // beyond the first packet.
    EXPECT_LT(grid->columnWidth(1), cells.horizontalAdvance(unfetched));
    EXPECT_TRUE(grid->horizontalHeader()->stretchLastSection());
    // The last column ends exactly at the right border of the viewport, so its width comes from
    // the stretch and not from its content.
    EXPECT_EQ(grid->horizontalHeader()->sectionPosition(3) + grid->columnWidth(3),
              grid->viewport()->width());
}

TEST_F(GridColumns, ColumnsAreFittedAtEveryOpenButNotWhenRowsAreAdded) {
    const auto grid = openGrid("ana");
    const std::vector<int> opened = widths(*grid);
    // The new record gets a name longer than any fetched one, so a fit started by an added row
    // would show as a wider second column.
    centres.append();
    centres.fieldByName("NOM_CCOS").setText("Un nombre de centro de costo mucho más largo");
    QApplication::processEvents();
    EXPECT_EQ(widths(*grid), opened) << "the columns do not jump while the user works";
    centres.cancel();
    centres.close();
    // A packet size of 0 fetches all 25 rows at the next open, which brings the long name into the
    // measurement.
    centres.packetRecords = 0;  // every row now, the long name among them
    centres.open();
    QApplication::processEvents();
    EXPECT_GT(grid->columnWidth(1), opened[1]) << "a new open measures the rows it fetched";
}

TEST_F(GridColumns, ATitleWiderThanItsColumnIsCutAtTheRightWithAnEllipsis) {
    const auto grid = openGrid("ana");
    auto& header = static_cast<widgets::GridHeader&>(*grid->horizontalHeader());
    const std::vector<GridColumn> columns = layout();
    // At 60 pixels the long first title cannot fit, while the short ones may or may not, depending
    // on the font.
    for (const int logical : {0, 1, 2}) header.resizeSection(logical, 60);
    for (const int logical : {0, 1, 2}) {  // the current cell's column is painted bold
        QStyleOptionHeader section;
        section.rect = QRect(0, 0, 60, header.height());
        // The style keeps part of the section for its margins, so the text has less than 60
        // pixels. Asking the style gives the same room that painting has.
        const int room = header.style()->subElementRect(QStyle::SE_HeaderLabel, &section).width();
        QFont painted = header.font();
        // Column 0 is current after opening, so its title has to be measured in bold; normal
        // metrics would allow more letters than fit.
        painted.setBold(logical == 0);
        const QString title = QString::fromStdString(columns[logical].title);
        const QString shown = header.shownTitle(logical);
        if (QFontMetrics(painted).horizontalAdvance(title) <= room) {
            EXPECT_EQ(shown, title);
        } else {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            // Without its last character, the ellipsis, the shown text must be the beginning of
            // the title: it is cut at the right and not in the middle.
            EXPECT_TRUE(title.startsWith(shown.chopped(1))) << shown.toStdString();
            EXPECT_LE(QFontMetrics(painted).horizontalAdvance(shown), room);
        }
    }
    // The loop accepts either outcome for a column. These two checks make sure that one title was
    // really cut and another shown whole.
    EXPECT_NE(header.shownTitle(0), QString::fromStdString(columns[0].title));
    EXPECT_EQ(header.shownTitle(1), QStringLiteral("Nombre"));
}

TEST_F(GridColumns, TheUsersWidthsAndOrderAreRememberedForHimAndRestoredToTheLayout) {
    std::vector<int> layoutWidths;
    {
        const auto grid = openGrid("ana");
        // The widths before any drag are the reference for the second user and for the restored
        // layout.
        layoutWidths = widths(*grid);
        drag(*grid, rightEdge(*grid, 0), rightEdge(*grid, 0) + 40);  // wider first column
        const QHeaderView& header = *grid->horizontalHeader();
        // The press 20 pixels inside the third title is away from its edges and so starts a move;
        // the drop at 5 lands in the left part of the first section.
        drag(*grid, header.sectionViewportPosition(2) + 20, 5);  // the third column first
        ASSERT_EQ(grid->columnWidth(0), layoutWidths[0] + 40);
        ASSERT_EQ(visualOrder(*grid), (std::vector<int>{2, 0, 1, 3}));
    }
    // The first grid has been destroyed with its block, so the width and order found now can only
    // come from the saved settings.
    const auto again = openGrid("ana");
    EXPECT_EQ(again->columnWidth(0), layoutWidths[0] + 40);
    EXPECT_EQ(visualOrder(*again), (std::vector<int>{2, 0, 1, 3}));

    // This grid shares the dataset with the one before it, which stays alive and is used again
    // below. Only the user differs, so what is checked is that the saved layout belongs to one
    // user.
    const auto other = openGrid("luis");
    EXPECT_EQ(widths(*other), layoutWidths);
    EXPECT_EQ(visualOrder(*other), (std::vector<int>{0, 1, 2, 3}));

    auto* restore = again->findChild<QAction*>(QStringLiteral("mnuRestaurarColumnas"));
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->text(), QStringLiteral("Restaurar columnas"));
    restore->trigger();
    // The grid must change at once, without a new open: the widths go back to the fitted ones and
    // the moved column to its place.
    EXPECT_EQ(widths(*again), layoutWidths);
    EXPECT_EQ(visualOrder(*again), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(settingsOf("ana").load()) << "forgotten, not saved as the layout";
}

TEST_F(GridColumns, TheLastColumnStretchesWhateverWidthWasSavedForIt) {
    // Fields are given in display order, with the widths matched by position: NOM_CCOS comes first
    // with 200. The last one shown is COD_EMPR with 5000, far more than the 900 pixels of the
    // grid.
    settingsOf("ana").save({{"NOM_CCOS", "COD_CCOS", "OTRO", "COD_EMPR"}, {200, 190, 180, 5000}});
    const auto grid = openGrid("ana");
    EXPECT_EQ(visualOrder(*grid), (std::vector<int>{1, 0, 3, 2}));
    // The width is looked up by logical column: NOM_CCOS is logical 1 although it is displayed
    // first.
    EXPECT_EQ(widths(*grid)[1], 200);
    EXPECT_EQ(grid->horizontalHeader()->sectionPosition(2) + grid->columnWidth(2),
              grid->viewport()->width())
        << "the stretch of a wider window is not kept";
}

TEST_F(GridColumns, ADoubleClickOnAColumnEdgeFitsItAndIsRemembered) {
    int fitted = 0;
    {
        const auto grid = openGrid("ana");
        fitted = grid->columnWidth(1);
        // The column is first made 50 pixels too narrow, so that the double click has something to
        // correct and an ignored click is noticed.
        drag(*grid, rightEdge(*grid, 1), rightEdge(*grid, 1) - 50);
        ASSERT_EQ(grid->columnWidth(1), fitted - 50);
        QTest::mouseDClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                           QPoint(rightEdge(*grid, 1), grid->horizontalHeader()->height() / 2));
        // One pixel of difference is tolerated between the fit at opening and the fit by double
        // click.
        EXPECT_GE(grid->columnWidth(1), fitted - 1);  // its values, not its layout width
    }
    const std::optional<ColumnLayout> saved = settingsOf("ana").load();
    ASSERT_TRUE(saved);
    // Saved widths follow the display order. No column was moved in this test, so position 1 is
    // still NOM_CCOS.
    EXPECT_GE(saved->widths[1], fitted - 1);
}

// What is read back from the settings file is checked before it moves any column.
TEST_F(GridColumns, AnUnusableSavedLayoutCountsAsNone) {
    // Each case breaks one rule: the layout must name all the grid's columns, each once and no
    // others, and every width must lie in a sensible range. One bad entry rejects the whole
    // layout, not just that column.
    const struct {
        const char* why;
        ColumnLayout saved;
    } cases[] = {
        {"a column missing", {{"COD_CCOS", "NOM_CCOS", "COD_EMPR"}, {50, 60, 70}}},
        {"a column twice", {{"COD_CCOS", "NOM_CCOS", "COD_EMPR", "COD_CCOS"}, {1, 2, 3, 4}}},
        {"a column unknown", {{"COD_CCOS", "NOM_CCOS", "COD_EMPR", "X"}, {1, 2, 3, 4}}},
        {"a width of nothing", {{"COD_CCOS", "NOM_CCOS", "COD_EMPR", "OTRO"}, {50, 0, 70, 9}}},
        {"an absurd width", {{"COD_CCOS", "NOM_CCOS", "COD_EMPR", "OTRO"}, {50, 60, 70000, 9}}},
    };
    for (const auto& c : cases) {
        // Saving accepts the bad layout as it is; the check is made on loading, where a file
        // changed by other means would also be caught.
        settingsOf("ana").save(c.saved);
        EXPECT_FALSE(settingsOf("ana").load()) << c.why;
    }
    // The same four columns in another order are valid, since a changed order is just what has to
    // be remembered.
    const ColumnLayout good{{"OTRO", "COD_CCOS", "NOM_CCOS", "COD_EMPR"}, {50, 60, 70, 80}};
    settingsOf("ana").save(good);
    ASSERT_TRUE(settingsOf("ana").load());
    EXPECT_EQ(settingsOf("ana").load()->widths, good.widths);
    // A user code is a key of its own, whatever it holds.
    EXPECT_FALSE(settingsOf("ana/..").load());
    // Without a grid name or a user there is no key to save under, so the settings report that
    // they remember nothing.
    EXPECT_FALSE(GridColumnSettings(QString(), "ana", {"OTRO"}).remembers());
    EXPECT_FALSE(GridColumnSettings(kGridName, "", {"OTRO"}).remembers());
}

}  // namespace
}  // namespace zd::testing
