/*
 * Keeps a table view and a dataset in step: a move on either side is passed to the other, and
 * following_ marks the moves the grid makes itself so they are not sent back. Typed text reaches a
 * field through the delegate, or through writeOpenEditor when the data source asks for it before a
 * post. Column fits wait for the event loop behind fitPending_; a fit sets the layout's order and
 * widths first and lays the user's saved ones over them. Errors thrown by the dataset in the key
 * and move handlers end in report.
 */
#include "platform/widgets/db_grid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/widgets/control_names.h"
#include "platform/widgets/grid_delegate.h"
#include "platform/widgets/grid_header.h"

namespace zd::widgets {

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent),
      model_(new DataSetTableModel(this)),
      delegate_(new GridDelegate(*model_, this)),
      header_(new GridHeader(this)),
      columnsMenu_(new QMenu(this)),
      onError_(errorBoxFor(this)) {
    // Goes through report, which reads onError_ at each call, so a handler set later also gets the
    // model's messages.
    model_->onError = [this](const std::string& m) { report(m); };
    header_->setSectionsClickable(true);  // as QTableView's own header
    header_->setHighlightSections(true);
    header_->setSectionsMovable(true);
    header_->setStretchLastSection(true);
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("►")) + 10);
    connect(model_, &DataSetTableModel::currentRowChanged, this,
            [this](int row) { followDataSet(row); });
    // Connected after setModel, so the view's own reset, which clears the current cell, has
    // already run when this puts the cell back.
    connect(model_, &QAbstractItemModel::modelReset, this,
            [this] { followDataSet(model_->currentRow()); });
    connect(model_, &DataSetTableModel::dataSetOpened, this, [this] { scheduleFit(); });
    connect(header_, &GridHeader::columnsChangedByUser, this, [this] { saveUserColumns(); });

    nameControl(columnsMenu_, "mnuColumnas");
    QAction* restore = columnsMenu_->addAction(QStringLiteral("Restaurar columnas"));
    nameControl(restore, "mnuRestaurarColumnas");
    connect(restore, &QAction::triggered, this, [this] { restoreLayoutColumns(); });
    header_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { columnsMenu_->popup(header_->mapToGlobal(at)); });
    connect(delegate_, &GridDelegate::ellipsisClicked, this, [this](const QModelIndex& at) {
        if (QWidget* editor = indexWidget(at)) closeEditor(editor, QAbstractItemDelegate::NoHint);
        editButtonClick();
    });
    connect(delegate_, &GridDelegate::editRefused, this, [this](const QModelIndex& at) {
        // A persistent index follows its cell when rows are inserted or removed before the timer
        // fires, and turns invalid if the row goes. The wait lets the call that raised the signal
        // finish before the cell is opened again.
        const QPersistentModelIndex again(at);
        QTimer::singleShot(0, this, [this, again] {
            if (!again.isValid()) return;
            setCurrentIndex(again);
            edit(again);
        });
    });
}

void DBGrid::setDataSource(db::DataSource* source) {
    model_->setDataSource(source);
    // Assigning drops the listener on the previous source; a null source leaves an empty
    // subscription.
    pendingEdit_ =
        source ? source->addUpdateListener([this] { writeOpenEditor(); }) : Subscription();
}

// Writes to the field itself instead of using commitData, so an exception from setText travels on
// to whoever is posting. It also skips closeEditor, which is what keeps the editor open with the
// typed text.
void DBGrid::writeOpenEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    const QModelIndex at = currentIndex();
    QWidget* editor = at.isValid() ? indexWidget(at) : nullptr;
    db::Field* field = editor ? model_->fieldAt(at.column()) : nullptr;
    // setText writes into the dataset's current record, so text typed in a cell of another row
    // must not get there.
    if (!field || at.row() != model_->currentRow()) return;
    const QString text = GridDelegate::editorText(editor);
    // An editor opened but left unchanged writes nothing to the field.
    if (text != at.data(Qt::EditRole).toString()) field->setText(text.toStdString());
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DBGrid::setColumns(std::vector<GridColumn> columns) {
    model_->setColumns(std::move(columns));
    scheduleFit();
}

void DBGrid::setColumnsUser(std::function<std::string()> currentUser) {
    columnsUser_ = std::move(currentUser);
}

int DBGrid::selectedColumn() const {
    const QModelIndex at = currentIndex();
    // Without a current cell, as after a reset that left no rows, the last column remembered by
    // currentChanged or selectField answers.
    return at.isValid() ? at.column() : selectedColumn_;
}

db::Field* DBGrid::selectedField() const {
    return model_->fieldAt(selectedColumn());
}

std::string DBGrid::selectedFieldName() const {
    const GridColumn* c = model_->columnAt(selectedColumn());
    return c ? c->fieldName : std::string();
}

bool DBGrid::selectField(const std::string& fieldName) {
    const int column = model_->columnOf(fieldName);
    if (column < 0) return false;
    // Remembered before the row is looked at, so the choice holds in an empty dataset and
    // followDataSet uses it when a row appears.
    selectedColumn_ = column;
    const int row = model_->currentRow();
    if (row >= 0) {
        following_ = true;
        setCurrentIndex(model_->index(row, column));
        following_ = false;
    }
    return true;
}

void DBGrid::editButtonClick() {
    // A copy, so the name stays valid if the handler replaces the columns.
    const std::string name = selectedFieldName();
    if (name.empty() || !onEditButtonClick) return;
    try {
        onEditButtonClick(name);
    } catch (const std::exception& e) {
        report(e.what());
    }
}

void DBGrid::finishEditing() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    // If the delegate refuses the value, the handler of editRefused waits for the event loop, so
    // the cell opens again after the closeEditor below and is not shut by it.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void DBGrid::setErrorHandler(ErrorHandler handler) {
    onError_ = std::move(handler);
}

bool DBGrid::event(QEvent* event) {
    // F2 edits the cell here, before any window shortcut takes it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
            // Accepting the override makes Qt deliver F2 as an ordinary key press, which the
            // EditKeyPressed trigger turns into an edit.
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    // Tab moves between the cells; Ctrl+Tab and Ctrl+Shift+Tab leave the grid.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && event->modifiers().testFlag(Qt::ControlModifier)) {
        // Shift+Tab usually arrives as Key_Backtab; Key_Tab with Shift held counts as backwards
        // too.
        const bool backwards =
            event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!backwards);  // past the cells, to the next control
        event->accept();
        return;
    }
    db::DataSet* ds = model_->dataSet();
    // With an editor open none of the dataset keys below apply, so Escape then does not cancel the
    // whole record.
    const bool idle = state() != QAbstractItemView::EditingState;
    try {
        // The grid holds the rows fetched so far: the end of the data is the dataset's last.
        if (idle && ds && ds->active() && event->key() == Qt::Key_End &&
            event->modifiers() == Qt::ControlModifier && ds->moreRowsToFetch()) {
            // The grid follows through currentRowChanged and keeps its column. With no more rows
            // to fetch, the key falls through to QTableView.
            ds->last();
            return;
        }
        // Alt+Down, Alt+Up and F4 open a pick list; they never move to another row (which
        // would save the line being entered).
        const bool altArrow = (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
                              event->modifiers() == Qt::AltModifier;
        if (idle &&
            (altArrow || (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier))) {
            openPickList(event);
            return;
        }
        if (idle && ds && ds->active() && !isReadOnly()) {
            if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
                ds->insert();
                return;
            }
            if (event->key() == Qt::Key_Escape && ds->isEditing()) {
                ds->cancel();
                return;
            }
        }
    } catch (const std::exception& e) {
        report(e.what());
        return;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::openPickList(QKeyEvent* event) {
    const QModelIndex at = currentIndex();
    const GridColumn* column = at.isValid() ? model_->columnAt(at.column()) : nullptr;
    // The pick list is checked first, so edit() opens no editor in a column without one; it
    // returns false for a cell that cannot be edited.
    if (!column || column->pickList.empty() || !edit(at, EditKeyPressed, event)) return;
    if (auto* combo = qobject_cast<QComboBox*>(indexWidget(at))) combo->showPopup();
}

// The user moved in the grid: move the dataset there; go back when that is refused.
void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) selectedColumn_ = current.column();
    // Only a change of row concerns the dataset. With the dataset on row 4, going from column 1 to
    // 2 ends here, while going to row 5 calls setCurrentRow(5); if that throws, followDataSet(4)
    // takes the grid back.
    if (following_ || !current.isValid() || current.row() == model_->currentRow()) return;
    try {
        model_->setCurrentRow(current.row());
    } catch (const std::exception& e) {
        report(e.what());
    }
    // Runs after a success too: should the dataset have ended on some other row, the grid goes
    // there and not to the row the user picked.
    followDataSet(model_->currentRow());
}

// The dataset moved: put the grid's current cell on its row, keeping the column.
void DBGrid::followDataSet(int row) {
    if (following_) return;
    following_ = true;
    // -1, no column chosen yet, becomes the first column.
    const int column = std::max(selectedColumn(), 0);
    if (row >= 0 && column < model_->columnCount()) {
        const QModelIndex at = model_->index(row, column);
        // Setting the same cell again would clear the selection and scroll the view for nothing.
        if (currentIndex() != at) {
            selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
            scrollTo(at);
        }
    }
    following_ = false;
}

// One fit for every change until the event loop runs: an open and the handlers after it.
void DBGrid::scheduleFit() {
    if (fitPending_) return;
    fitPending_ = true;
    // With the grid as context, the timer is dropped if the grid is destroyed first.
    QTimer::singleShot(0, this, [this] { fitColumns(); });
}

void DBGrid::fitColumns() {
    // Cleared first, so a change made during the fit books another one.
    fitPending_ = false;
    // Applies the style and its font before any text is measured.
    ensurePolished();
    putColumnsInLayoutOrder();
    const auto& columns = model_->shownColumns();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const int layout = columns[static_cast<std::size_t>(i)].width;
        // A layout width of 80, a title needing 95 and values needing 120 give 120; without rows
        // the hint is 0 and the title's 95 wins.
        setColumnWidth(i, std::max({layout, header_->sectionSizeHint(i), sizeHintForColumn(i)}));
    }
    applySavedColumns();
}

int DBGrid::sizeHintForColumn(int column) const {
    if (!model_->columnAt(column)) return -1;
    const QFontMetrics metrics(font());
    int widest = 0;
    // Measures every fetched row, in view or not, so the cost grows with the rows fetched.
    for (int row = 0, rows = model_->fetchedRowCount(); row < rows; ++row) {
        const QString text = model_->index(row, column).data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) widest = std::max(widest, GridDelegate::cellWidthFor(metrics, text));
    }
    return widest == 0 ? 0 : widest + (showGrid() ? 1 : 0);
}

// Settles positions from the left, so later moves do not disturb earlier ones. From the order 2,
// 0, 1, moving 0 gives 0, 2, 1 and moving 1 gives 0, 1, 2.
void DBGrid::putColumnsInLayoutOrder() {
    for (int logical = 0; logical < header_->count(); ++logical)
        if (header_->visualIndex(logical) != logical)
            header_->moveSection(header_->visualIndex(logical), logical);
}

// Built anew for each use, so the user and the shown fields are those of the moment.
GridColumnSettings DBGrid::columnSettings() const {
    std::vector<std::string> fields;
    for (const GridColumn& column : model_->shownColumns()) fields.push_back(column.fieldName);
    return GridColumnSettings(objectName(), columnsUser_ ? columnsUser_() : std::string(), fields);
}

void DBGrid::applySavedColumns() {
    const std::optional<ColumnLayout> saved = columnSettings().load();
    if (!saved) return;
    // The last column keeps its fitted width and stretches: the width saved for it is the
    // stretch of the window it was saved in.
    const std::size_t last = saved->fields.size() - 1;
    for (std::size_t visual = 0; visual < saved->fields.size(); ++visual) {
        const int logical = model_->columnOf(saved->fields[visual]);
        header_->moveSection(header_->visualIndex(logical), static_cast<int>(visual));
        // Saved widths go by position but resizeSection takes the logical column: for columns A,
        // B, C saved as C, A, B, widths[0] goes to section 2.
        if (visual != last) header_->resizeSection(logical, saved->widths[visual]);
    }
}

void DBGrid::saveUserColumns() const {
    ColumnLayout layout;
    // Walks the columns as they stand on screen, because applySavedColumns reads an entry's index
    // as its position.
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int logical = header_->logicalIndex(visual);
        const GridColumn* column = model_->columnAt(logical);
        // A section without a column abandons the save, so no partial layout is stored.
        if (!column) return;
        layout.fields.push_back(column->fieldName);
        layout.widths.push_back(header_->sectionSize(logical));
    }
    columnSettings().save(layout);
}

void DBGrid::restoreLayoutColumns() {
    // Must come before the fit, which would otherwise apply the saved columns again.
    columnSettings().forget();
    fitColumns();
}

void DBGrid::report(const std::string& message) const {
    if (onError_) onError_(message);
}

}  // namespace zd::widgets
