// DataSetTableModel: per-row calculated fields, following the dataset, editing.
#include <QSignalSpy>

#include "platform/core/error.h"
#include "platform/db/field.h"
#include "platform/widgets/dataset_table_model.h"
#include "platform/widgets/widget_fixture.h"

namespace zd::testing {
namespace {

using widgets::DataSetTableModel;
using widgets::GridColumn;

// Reads and edits the fixture's dataset through the table model, checking both directions: dataset
// moves and edits must appear in the model, and model calls must move or change the dataset. Model
// rows count from 0 while recNo counts from 1, so row 2 is record 3. Messages of refused edits
// arrive through onError and are collected in `errors`.
class TableModelTest : public WidgetFixture {
protected:
    TableModelTest() {
        model.onError = [this](const std::string& m) { errors.push_back(m); };
        model.setDataSource(&source);
    }
    QString text(int row, int column, int role = Qt::DisplayRole) {
        return model.data(model.index(row, column), role).toString();
    }
    DataSetTableModel model;
};

TEST_F(TableModelTest, ShowsEveryVisibleFieldWithItsLabelAndEachRowsCalculatedValue) {
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Código");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "NOMBRE");
    // Discards whatever was calculated while the dataset opened and the model attached, so that
    // only the reads below are counted.
    calcRows.clear();
    EXPECT_EQ(text(0, 4), "2");
    EXPECT_EQ(text(1, 4), "4");
    EXPECT_EQ(text(2, 4), "6");
    EXPECT_EQ(text(2, 1), "Carla");
    // Rows other than the current one are calculated once each, then kept.
    EXPECT_EQ(calcRows, (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(text(1, 0), "2");
    // Reading another column of row 1 must reuse the kept values; a third entry here would mean
    // the row was calculated again.
    EXPECT_EQ(calcRows.size(), 2u);
}

TEST_F(TableModelTest, DisplayAndEditTextsComeFromTheField) {
    EXPECT_EQ(text(0, 3), "$1,000.50");
    // The edit role leaves out the currency sign, the grouping and the padded decimals: 1000.5
    // displays as $1,000.50 but is edited as 1000.5.
    EXPECT_EQ(text(0, 3, Qt::EditRole), "1000.5");
    EXPECT_EQ(text(1, 3), "$2,000.00");
}

TEST_F(TableModelTest, ConfiguredColumnsGiveTitlesAndFlags) {
    GridColumn code;
    code.fieldName = "COD";
    code.title = "Docente";
    code.readOnly = true;
    GridColumn name;
    name.fieldName = "NOMBRE";
    GridColumn twice;
    twice.fieldName = "DOBLE";
    GridColumn missing;
    missing.fieldName = "NO_EXISTE";
    model.setColumns({code, name, twice, missing});
    // The column naming an unknown field still takes its place; it shows empty text and cannot be
    // edited.
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Docente");
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);  // read-only column
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);  // calculated
    EXPECT_FALSE(model.flags(model.index(0, 3)) & Qt::ItemIsEditable);  // no such field
    EXPECT_EQ(text(1, 3), "");
    model.setReadOnly(true);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(TableModelTest, CurrentRowFollowsTheDataSetBothWays) {
    QSignalSpy moved(&model, &DataSetTableModel::currentRowChanged);
    EXPECT_EQ(model.currentRow(), 0);
    ds.next();
    EXPECT_EQ(model.currentRow(), 1);
    // Must stop the test when no signal came, because last() may not be called on an empty spy.
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(moved.last().at(0).toInt(), 1);
    model.setCurrentRow(2);
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_EQ(ds.fieldByName("NOMBRE").asString(), "Carla");
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.currentRow(), -1);
}

TEST_F(TableModelTest, TheRecordBeingInsertedIsShownAtItsPosition) {
    ds.next();  // on Bruno
    // The new record takes row 1, where Bruno was, and pushes him to row 2 and Carla to row 3. The
    // model therefore has four rows until the insert is cancelled.
    ds.insert();
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.currentRow(), 1);
    ds.fieldByName("NOMBRE").setText("Nuevo");
    EXPECT_EQ(text(1, 1), "Nuevo");
    EXPECT_EQ(text(2, 1), "Bruno");
    EXPECT_EQ(text(3, 1), "Carla");
    ds.cancel();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(text(1, 1), "Bruno");
}

TEST_F(TableModelTest, MovingAwayFromAnInsertedRecordPostsItWhereItWasShown) {
    ds.insert();  // before Ana
    ds.fieldByName("COD").setValue(9);
    // The rows shown are the new record, Ana, Bruno and Carla. Leaving the new record posts it,
    // and it has to stay at row 0 for row 2 to remain Bruno; were it posted at the end, row 2
    // would be Carla.
    model.setCurrentRow(2);  // Bruno, shown below the new record
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.fieldByName("NOMBRE").asString(), "Bruno");
}

TEST_F(TableModelTest, EditingACellMovesThereAutoEditsAndWritesTheText) {
    // The dataset is on record 1, so this one call has to move to record 3, enter Edit and write
    // the text. Nothing is posted: the model shows the pending value.
    ASSERT_TRUE(model.setData(model.index(2, 1), QString("Carolina"), Qt::EditRole));
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    EXPECT_EQ(ds.fieldByName("NOMBRE").asString(), "Carolina");
    EXPECT_EQ(text(2, 1), "Carolina");
}

TEST_F(TableModelTest, ARefusedValueReportsItsMessageAndChangesNothing) {
    ds.fieldByName("COD").onValidate = [](db::Field& f) {
        // During validation the field already gives the proposed value, which is why the message
        // contains 500. Throwing refuses it, and the field must then read 1 again.
        if (f.asInteger() > 100) throw Error("El Código [" + f.asString() + "] ... No Existe.");
    };
    EXPECT_FALSE(model.setData(model.index(0, 0), QString("500"), Qt::EditRole));
    EXPECT_EQ(errors, (std::vector<std::string>{"El Código [500] ... No Existe."}));
    EXPECT_EQ(ds.fieldByName("COD").asInteger(), 1);
    // This text is no integer, so it is refused as well and adds a second message.
    EXPECT_FALSE(model.setData(model.index(0, 0), QString("abc"), Qt::EditRole));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(TableModelTest, WithoutAutoEditABrowsedRowIsNotChanged) {
    source.autoEdit = false;
    EXPECT_FALSE(model.setData(model.index(0, 1), QString("Otra"), Qt::EditRole));
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    // With autoEdit off, the model may write only once the dataset has been put into Edit
    // explicitly.
    ds.edit();
    EXPECT_TRUE(model.setData(model.index(0, 1), QString("Otra"), Qt::EditRole));
}

}  // namespace
}  // namespace zd::testing
