// DBGrid: the current cell and the dataset move together; ellipsis buttons; refused edits.
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "platform/core/error.h"
#include "platform/db/field.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/ellipsis_editor.h"
#include "platform/widgets/widget_fixture.h"

namespace zd::testing {
namespace {

using widgets::DBGrid;
using widgets::GridColumn;

class DBGridTest : public WidgetFixture {
protected:
    // The code column has an ellipsis button and a fixed width, the name column neither, so the
    // tests can compare both kinds. The grid is shown and its events are processed before a test
    // runs, since editors and current cells need a laid out view.
    DBGridTest() {
        grid.setErrorHandler([this](const std::string& m) { errors.push_back(m); });
        GridColumn code;
        code.fieldName = "COD";
        code.ellipsis = true;
        code.width = 77;
        GridColumn name;
        name.fieldName = "NOMBRE";
        grid.setColumns({code, name});
        grid.setDataSource(&source);
        grid.resize(400, 300);
        grid.show();
        QApplication::processEvents();
    }
    DBGrid grid;
};

TEST_F(DBGridTest, TheCurrentCellAndTheDataSetMoveTogether) {
    EXPECT_EQ(grid.columnWidth(0), 77);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    // The link is tested in both directions: first the dataset moves and the grid follows, then
    // the grid moves and the dataset follows. Grid rows count from 0 and record numbers from 1, so
    // row 1 is record 2.
    ds.last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.model()->index(1, 1));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(grid.selectedFieldName(), "NOMBRE");
    EXPECT_EQ(grid.selectedField(), &ds.fieldByName("NOMBRE"));
}

TEST_F(DBGridTest, ARefusedMovePutsTheGridBackOnTheDataSetsRow) {
    // Leaving a changed record posts it first. A throw here stops the post and with it the move to
    // row 2.
    ds.beforePost = [](db::DataSet&) { throw Error("No se puede grabar."); };
    ds.edit();
    ds.fieldByName("NOMBRE").setText("Otra");
    grid.setCurrentIndex(grid.model()->index(2, 1));
    EXPECT_EQ(errors, (std::vector<std::string>{"No se puede grabar."}));
    EXPECT_EQ(ds.recNo(), 1);
    // The view had already been told to go to row 2. It must return to row 0, or the grid would
    // mark one record while edits went to another.
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(DBGridTest, TheEllipsisButtonRaisesTheColumnsHandler) {
    std::vector<std::string> pressed;
    // The handler writes through the dataset and not through the open editor, as a search dialog
    // would when it returns a code.
    grid.onEditButtonClick = [&](const std::string& field) {
        pressed.push_back(field);
        ds.edit();
        ds.fieldByName("COD").setValue(42);
    };
    grid.setCurrentIndex(grid.model()->index(0, 0));
    // The button belongs to the cell's editor, so it can be found only after editing has been
    // opened on the cell.
    grid.edit(grid.currentIndex());
    auto* editor = grid.findChild<widgets::EllipsisEditor*>();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->button(), Qt::LeftButton);
    EXPECT_EQ(pressed, (std::vector<std::string>{"COD"}));
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), "42");
    ASSERT_TRUE(grid.selectField("NOMBRE"));
    // The call takes the current column, whether or not that column has an ellipsis button: NOMBRE
    // has none and its handler still runs.
    grid.editButtonClick();
    EXPECT_EQ(pressed.back(), "NOMBRE");
    EXPECT_FALSE(grid.selectField("SUELDO"));  // not a column of this grid
}

TEST_F(DBGridTest, ARefusedCellValueShowsTheMessageAndReopensTheEditorWithTheText) {
    ds.fieldByName("COD").onValidate = [](db::Field& f) {
        if (f.asInteger() > 100) throw Error("El Código [" + f.asString() + "] ... No Existe.");
    };
    // The index is kept for both calls below: the cell has to be current before its editor opens,
    // so that the edit belongs to the dataset's current record.
    const QModelIndex cell = grid.model()->index(0, 0);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto* editor = grid.findChild<widgets::EllipsisEditor*>();
    ASSERT_NE(editor, nullptr);
    editor->lineEdit()->setText("500");
    // The refused editor is deleted some time after the key, and the guarded pointer becomes null
    // at that moment. Without it, the search below could return the old editor and take it for the
    // reopened one.
    QPointer<QWidget> old(editor);
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(errors, (std::vector<std::string>{"El Código [500] ... No Existe."}));
    EXPECT_EQ(ds.fieldByName("COD").asInteger(), 1);
    widgets::EllipsisEditor* again = nullptr;
    // Closing and reopening pass through the event loop, so the test polls until the old editor is
    // gone and a new one exists.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        again = old ? nullptr : grid.findChild<widgets::EllipsisEditor*>();
        return again != nullptr;
    }));
    // The new editor starts from the refused text and not from the field, which still holds 1; the
    // user corrects the entry without typing it again.
    EXPECT_EQ(again->text(), "500");
}

TEST_F(DBGridTest, EscapeCancelsAndInsertInsertsUnlessReadOnly) {
    ds.edit();
    ds.fieldByName("NOMBRE").setText("Otra");
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(ds.fieldByName("NOMBRE").asString(), "Ana");
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(ds.state(), db::DataSetState::Insert);
    // The inserted record counts as a row while it is still pending: three records and the new one
    // make 4.
    EXPECT_EQ(grid.model()->rowCount(), 4);
    ds.cancel();
    // After the cancel the dataset browses again, so the last check can tell a blocked Insert key
    // from one that worked.
    grid.setReadOnly(true);
    QTest::keyClick(&grid, Qt::Key_Insert);
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
}

}  // namespace
}  // namespace zd::testing

namespace zd::testing {
namespace {

// A value wider than its column (not the last one, which stretches): the editor shows it
// whole, the tooltip too.
class NarrowColumn : public DBGridTest {
protected:
    // The base constructor has already bound a grid with two columns; this one replaces them with
    // three, so that NOMBRE is no longer the last and can really be made narrow.
    NarrowColumn() {
        GridColumn code;
        code.fieldName = "COD";
        code.width = 77;
        GridColumn name;
        name.fieldName = "NOMBRE";
        GridColumn active;
        active.fieldName = "ACTIVO";
        grid.setColumns({code, name, active});
        ds.edit();
        ds.fieldByName("NOMBRE").setValue(Value("Bartolomé"));
        ds.post();
        QApplication::processEvents();  // the columns are fitted
        // The narrow width is set after the pending fit has run. In the other order the fit would
        // widen the column again and nothing would be clipped.
        grid.setColumnWidth(1, 30);
    }
    int textWidth(const QString& text) const { return grid.fontMetrics().horizontalAdvance(text); }
};

TEST_F(NarrowColumn, TheCellEditorShowsTheWholeValue) {
    const QModelIndex cell = grid.model()->index(0, 1);
    grid.setCurrentIndex(cell);
    grid.edit(cell);
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The column is 30 pixels wide, so an editor kept to the cell's rectangle would fail here; it
    // has to grow to the width of its text.
    EXPECT_GE(editor->width(), textWidth("Bartolomé"));
    EXPECT_FALSE(editor->hasFrame());
}

TEST_F(NarrowColumn, OnlyAClippedValueHasATooltip) {
    // Sends the viewport the help event that a resting mouse would cause, aimed at the middle of
    // the cell in the first row. An empty result means that no tooltip came up.
    const auto tooltipAt = [this](int column) {
        const QRect cell = grid.visualRect(grid.model()->index(0, column));
        // A help event carries both positions: the local one finds the cell, the global one places
        // the tooltip on the screen.
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &help);
        const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return shown;
    };
    EXPECT_EQ(tooltipAt(0), "");  // "1" fits its 77 pixels
    EXPECT_EQ(tooltipAt(1), "Bartolomé");
}

}  // namespace
}  // namespace zd::testing
