#pragma once
// DataSetTableModel: a table model over the dataset of a data source.
//
// - Rows are the dataset's rows in its current order. A row other than the current one is
//   read through DataSet::forRow, which computes its calculated fields; the texts of such a
//   row are kept until the next data change, so a painted row costs one calculation. The
//   current row is read from the current buffer (pending edits included).
// - Columns are the given GridColumns, or every visible field when none are given (taken
//   again at every open). A column whose field is missing shows nothing.
// - Display texts are Field::displayText, edit texts Field::editText. Editing a cell moves
//   to its row, puts the dataset into edit (only when the source allows auto-edit) and
//   writes through Field::setText; a refusal returns false and its message goes to onError.
// - Calculated and lookup fields, read-only fields and columns, read-only datasets and a
//   read-only model are not editable.
// - The model follows data-change and state-change; currentRow() is the dataset's current
//   row and currentRowChanged() tells every move. setCurrentRow moves the dataset.
//   dataSetOpened() tells that the rows are new: the dataset was opened, or the model bound
//   to an open one.
// - Rows are those the dataset holds (DataSet::fetchedRecordCount), never its full count:
//   on a dataset fetching in packets the first open shows the first packet, and the view's
//   lazy population (canFetchMore/fetchMore, as the user scrolls to the bottom) adds the
//   next packet at the end. A move past the rows held (last, locate) makes the dataset hold
//   the rows up to it, and the model follows at the next data change.
// - fetchedRowCount() counts the model's rows: they can be read without asking the server's
//   count (rows passed over by a jump are fetched as they are read).
//
// The data source is not owned. Either may go first: when the source goes, the model is
// left unbound and shows no text (its shape is kept until the next binding).
#include <QAbstractTableModel>
#include <map>
#include <string>
#include <vector>

#include "platform/db/data_source_link.h"
#include "platform/widgets/grid_column.h"
#include "platform/widgets/message_boxes.h"

namespace zd::db {
class DataSet;
class Field;
}  // namespace zd::db

namespace zd::widgets {

class DataSetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetTableModel(QObject* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_.source(); }
    db::DataSet* dataSet() const;

    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& shownColumns() const { return shown_; }
    const GridColumn* columnAt(int column) const;      // null outside the columns
    db::Field* fieldAt(int column) const;              // null when closed or missing
    int columnOf(const std::string& fieldName) const;  // -1 when not shown

    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }

    int currentRow() const;  // -1 when the dataset is closed or empty
    int fetchedRowCount() const;
    // Moves the dataset to `row` (posting a pending edit first, as every move does).
    // Throws zd::Error when the move is refused.
    void setCurrentRow(int row);

    ErrorHandler onError;  // messages of refused edits; default: none (set by the grid)

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void currentRowChanged(int row);
    void dataSetOpened();

private:
    struct RowTexts {
        std::vector<QString> display;
        std::vector<QString> edit;
    };
    const RowTexts& rowTexts(int row) const;
    QString cellText(int row, int column, bool display) const;
    bool editable(int column) const;
    std::vector<GridColumn> columnsToShow() const;
    void refresh(bool whole);

    std::vector<GridColumn> configured_;
    std::vector<GridColumn> shown_;
    bool readOnly_ = false;
    int rows_ = 0;
    int lastCurrent_ = -1;
    bool wasActive_ = false;
    mutable std::map<int, RowTexts> cache_;
    db::DataSourceLink source_;
};

}  // namespace zd::widgets
