#include "platform/widgets/db_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <exception>

#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/widgets/grid_delegate.h"

namespace zd::widgets {

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent),
      model_(new DataSetTableModel(this)),
      delegate_(new GridDelegate(*model_, this)),
      onError_(errorBoxFor(this)) {
    model_->onError = [this](const std::string& m) { report(m); };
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
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { applyWidths(); });
    connect(delegate_, &GridDelegate::ellipsisClicked, this, [this](const QModelIndex& at) {
        if (QWidget* editor = indexWidget(at)) closeEditor(editor, QAbstractItemDelegate::NoHint);
        editButtonClick();
    });
    connect(delegate_, &GridDelegate::editRefused, this, [this](const QModelIndex& at) {
        const QPersistentModelIndex again(at);
        QTimer::singleShot(0, this, [this, again] {
            if (!again.isValid()) return;
            setCurrentIndex(again);
            edit(again);
        });
    });
}

void DBGrid::setColumns(std::vector<GridColumn> columns) {
    model_->setColumns(std::move(columns));
    applyWidths();
}

int DBGrid::selectedColumn() const {
    const QModelIndex at = currentIndex();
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
    const std::string name = selectedFieldName();
    if (name.empty() || !onEditButtonClick) return;
    try {
        onEditButtonClick(name);
    } catch (const std::exception& e) {
        report(e.what());
    }
}

void DBGrid::setErrorHandler(ErrorHandler handler) {
    onError_ = std::move(handler);
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    db::DataSet* ds = model_->dataSet();
    const bool idle = state() != QAbstractItemView::EditingState;
    try {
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

// The user moved in the grid: move the dataset there; go back when that is refused.
void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) selectedColumn_ = current.column();
    if (following_ || !current.isValid() || current.row() == model_->currentRow()) return;
    try {
        model_->setCurrentRow(current.row());
    } catch (const std::exception& e) {
        report(e.what());
    }
    followDataSet(model_->currentRow());
}

// The dataset moved: put the grid's current cell on its row, keeping the column.
void DBGrid::followDataSet(int row) {
    if (following_) return;
    following_ = true;
    const int column = std::max(selectedColumn(), 0);
    if (row >= 0 && column < model_->columnCount()) {
        const QModelIndex at = model_->index(row, column);
        if (currentIndex() != at) {
            selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
            scrollTo(at);
        }
    }
    following_ = false;
}

void DBGrid::setFitColumnsToContents(bool on) {
    fitToContents_ = on;
    horizontalHeader()->setStretchLastSection(on);
    applyWidths();
}

void DBGrid::applyWidths() {
    if (fitToContents_) {
        resizeColumnsToContents();
    } else {
        const auto& columns = model_->shownColumns();
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].width > 0) setColumnWidth(static_cast<int>(i), columns[i].width);
    }
    followDataSet(model_->currentRow());
}

void DBGrid::report(const std::string& message) const {
    if (onError_) onError_(message);
}

}  // namespace zd::widgets
