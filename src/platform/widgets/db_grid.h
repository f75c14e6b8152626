#pragma once
// DBGrid: a table view of a data source's dataset (DataSetTableModel) with the editors of
// GridDelegate.
//
// - The grid's current row is the dataset's current record, both ways: moving in the grid
//   moves the dataset (posting a pending edit first); a refused move (message to onError)
//   puts the grid back on the dataset's row.
// - Editing follows the model (auto-edit, Field::setText). A refused value shows its
//   message and the editor opens again with the typed text. A post of the dataset first
//   writes the text of the cell being edited (a refusal leaves the post; the editor stays).
// - The ellipsis button of a column calls onEditButtonClick with the column's field name;
//   the editor is closed first, so what the handler writes is what the cell shows.
// - Rows come in packets as the user scrolls (DataSetTableModel). Keys: Insert inserts a
//   record, Escape cancels a pending edit of the dataset, Ctrl+End goes to the dataset's
//   last record (on the server when not fetched yet), F2 edits the cell, Alt+Down, Alt+Up and F4
//   open the cell's pick list (elsewhere they do nothing: never a move, which would post the line),
//   Tab moves between the
//   cells and Ctrl+Tab (Ctrl+Shift+Tab) leaves the grid for the next (previous) control.
// - setReadOnly(true) makes every cell read-only (columns keep their own flags).
// - Columns open as wide as the widest of their layout width (GridColumn::width), their
//   title and their longest value among the rows fetched so far; the last one stretches to
//   the grid's edge. They are fitted when the columns are set and at every open of the
//   dataset, once the event loop runs (so a title set by a handler of the open counts);
//   rows added or removed later leave them alone. A double-click on a column's edge fits it
//   again. Titles that do not fit are cut with "…" (GridHeader).
// - The widths and order the user gives the columns (dragging on the header) are remembered
//   per grid (its objectName) and user (setColumnsUser), and take over at the next fit (the
//   last column still stretches); the header's context menu "Restaurar columnas" forgets
//   them and fits the columns again.
//
// The data source is not owned; either may go first (see DataSetTableModel).
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/subscription.h"
#include "platform/widgets/dataset_table_model.h"
#include "platform/widgets/grid_column.h"
#include "platform/widgets/grid_column_settings.h"
#include "platform/widgets/message_boxes.h"

class QMenu;

namespace zd::widgets {

class GridDelegate;
class GridHeader;

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return model_->dataSource(); }
    void setColumns(std::vector<GridColumn> columns);
    DataSetTableModel& tableModel() const { return *model_; }

    void setReadOnly(bool on) { model_->setReadOnly(on); }
    bool isReadOnly() const { return model_->isReadOnly(); }

    // The user whose column widths and order are remembered, asked when they are read or
    // written; without one, or while it answers "", nothing is remembered.
    void setColumnsUser(std::function<std::string()> currentUser);
    // Fits the columns now, as an open does (the user's saved widths and order take over).
    void fitColumns();
    // The layout's columns again: the user's widths and order forgotten, the columns fitted.
    void restoreLayoutColumns();
    // The width the longest value of the fetched rows needs in `column` (cell padding and
    // grid line included); 0 when there are none.
    int sizeHintForColumn(int column) const override;

    // The selected column (kept while the dataset has no rows); -1 when none yet.
    int selectedColumn() const;
    // The field of the selected column (null when none, or when the dataset is closed).
    db::Field* selectedField() const;
    std::string selectedFieldName() const;  // "" when no column is selected
    // Selects the column of `fieldName` (in the current row when there is one); false when
    // the grid does not show that field.
    bool selectField(const std::string& fieldName);

    // Raised by the ellipsis button of a column, with the column's field name.
    std::function<void(const std::string& fieldName)> onEditButtonClick;
    // Raises onEditButtonClick for the selected column, as its ellipsis button does.
    void editButtonClick();
    // Writes what is typed in an open cell editor into its field and closes the editor (a
    // refused value is reported and its editor opens again with the typed text). Nothing
    // when no editor is open.
    void finishEditing();

    // Messages of refused edits and moves; default: an error box.
    void setErrorHandler(ErrorHandler handler);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followDataSet(int row);
    void writeOpenEditor();
    void openPickList(QKeyEvent* event);  // before a post: the cell being edited into its field
    void scheduleFit();
    void putColumnsInLayoutOrder();
    void applySavedColumns();
    void saveUserColumns() const;
    GridColumnSettings columnSettings() const;
    void report(const std::string& message) const;

    DataSetTableModel* model_;
    GridDelegate* delegate_;
    GridHeader* header_;
    QMenu* columnsMenu_;
    std::function<std::string()> columnsUser_;
    bool fitPending_ = false;
    ErrorHandler onError_;
    int selectedColumn_ = -1;
    bool following_ = false;
    Subscription pendingEdit_;  // the source's update record
};

}  // namespace zd::widgets
