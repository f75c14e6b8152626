/*
 * Presents the fetched rows of a dataset as a Qt table and writes cell edits back to it. Changes
 * reported by the data source link end in refresh(), which repaints the current row for a single
 * field and otherwise compares rows and columns with the model's, then repaints or resets.
 * Painting goes from data() to cellText(), which reads the current row live and the other rows
 * through a cache of texts. rows_ and shown_ are the shape the views were told about, so they
 * change only between the begin and end calls of the model.
 */
#include "platform/widgets/dataset_table_model.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <exception>

#include "platform/core/data_type.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/widgets/readable_colors.h"

namespace zd::widgets {
namespace {

// In insert state the new record is shown at its insert position although the dataset
// does not count it yet; rows after it move down by one.
struct RowMap {
    bool inserting = false;
    // Zero-based position of the new record among the shown rows; -1 when no insert is under way.
    int insertRow = -1;

    static RowMap of(const db::DataSet& ds) {
        RowMap m;
        m.inserting = ds.state() == db::DataSetState::Insert;
        if (m.inserting) m.insertRow = ds.recNo() - 1;
        return m;
    }
    // With insertRow 2, shown rows 0 and 1 map to themselves, 2 gives -1 and 3 gives stored row 2.
    int storedRow(int shown) const {  // -1 for the record being inserted
        if (!inserting || shown < insertRow) return shown;
        return shown == insertRow ? -1 : shown - 1;
    }
};

QString toQt(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

DataSetTableModel::DataSetTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Clearing wasActive_ makes a binding to an already open dataset count as an opening, so the final
// refresh emits dataSetOpened(). The link passes a null field when more than one field may have
// changed, which asks for a whole refresh.
void DataSetTableModel::setDataSource(db::DataSource* source) {
    source_.reset();
    wasActive_ = false;
    if (source)
        source_ = db::DataSourceLink(
            *source, [this](db::Field* field) { refresh(!field); }, [this] { refresh(true); });
    refresh(true);
}

db::DataSet* DataSetTableModel::dataSet() const {
    const db::DataSource* source = dataSource();
    return source ? source->dataSet() : nullptr;
}

void DataSetTableModel::setColumns(std::vector<GridColumn> columns) {
    configured_ = std::move(columns);
    // The reset is unconditional because refresh() compares field names only and would miss a new
    // title or colour. The cache goes too, as its texts are stored by column position.
    beginResetModel();
    cache_.clear();
    shown_ = columnsToShow();
    endResetModel();
}

const GridColumn* DataSetTableModel::columnAt(int column) const {
    if (column < 0 || column >= static_cast<int>(shown_.size())) return nullptr;
    return &shown_[static_cast<std::size_t>(column)];
}

// The field is looked up by name at each call, so no field pointer is kept while the dataset
// closes and opens again.
db::Field* DataSetTableModel::fieldAt(int column) const {
    const GridColumn* c = columnAt(column);
    db::DataSet* ds = dataSet();
    if (!c || !ds || !ds->active()) return nullptr;
    return ds->findField(c->fieldName);
}

int DataSetTableModel::columnOf(const std::string& fieldName) const {
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].fieldName == fieldName) return static_cast<int>(i);
    return -1;
}

// Whether a cell can be edited is part of its flags, for which Qt has no signal of their own;
// reporting all cells as changed makes the views ask again.
void DataSetTableModel::setReadOnly(bool on) {
    readOnly_ = on;
    if (rows_ > 0 && !shown_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

int DataSetTableModel::currentRow() const {
    const db::DataSet* ds = dataSet();
    if (!ds || !ds->active()) return -1;
    const int row = ds->recNo() - 1;
    // recNo() counts from 1. A dataset that has moved past the rows announced to the views gives
    // -1 until refresh() takes in the new count.
    return row < rowCount() ? row : -1;
}

int DataSetTableModel::fetchedRowCount() const {
    return rows_;
}

void DataSetTableModel::setCurrentRow(int row) {
    db::DataSet* ds = dataSet();
    if (!ds || !ds->active() || row < 0 || row >= rowCount() || row == currentRow()) return;
    const RowMap before = RowMap::of(*ds);
    // Compared again after checkBrowseMode(): an unchanged count means the pending insert was not
    // stored. The row map must also be taken before, since the insert state is gone afterwards.
    const int storedBefore = ds->fetchedRecordCount();
    ds->checkBrowseMode();
    int target = row;
    // A cancelled insert takes its row away; a posted one is stored where it was shown.
    if (before.inserting && ds->fetchedRecordCount() == storedBefore) {
        // Insert shown at row 2 and row 4 asked for: once the insert is cancelled, that record is
        // row 3.
        target = before.storedRow(row);
        if (target < 0) return;
    }
    if (target != ds->recNo() - 1 && target < ds->fetchedRecordCount()) ds->setRecNo(target + 1);
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return rows_;
}

bool DataSetTableModel::canFetchMore(const QModelIndex& parent) const {
    const db::DataSet* ds = dataSet();
    return !parent.isValid() && ds && ds->active() && ds->moreRowsToFetch();
}

// The view asks for more as the user scrolls to the bottom: the next packet of the dataset
// comes in as rows added at the end.
void DataSetTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    db::DataSet* ds = dataSet();
    const int before = ds->fetchedRecordCount();
    try {
        ds->fetchMoreRows();
    } catch (const std::exception& e) {
        if (onError) onError(e.what());
        return;
    }
    const int added = ds->fetchedRecordCount() - before;
    // beginInsertRows() needs a range that is not empty. With 50 rows held and 50 added it
    // announces rows 50 to 99, before rows_ grows.
    if (added <= 0) return;
    beginInsertRows({}, rows_, rows_ + added - 1);
    rows_ += added;
    endInsertRows();
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_) return {};
    const GridColumn* c = columnAt(index.column());
    if (!c) return {};
    switch (role) {
        case Qt::DisplayRole:
            return cellText(index.row(), index.column(), true);
        case Qt::EditRole:
            return cellText(index.row(), index.column(), false);
        case Qt::AccessibleTextRole:  // read without the blanks fixed-width texts come with
            return cellText(index.row(), index.column(), true).trimmed();
        case Qt::BackgroundRole:
            return c->color ? QVariant(shadeFor(*c->color, QGuiApplication::palette()))
                            : QVariant();
        case Qt::ForegroundRole: {  // a column's own colour comes with a text that reads on it
            if (!c->color) return {};
            const QPalette palette = QGuiApplication::palette();
            return readableTextOn(shadeFor(*c->color, palette), palette.color(QPalette::Text));
        }
        case Qt::TextAlignmentRole: {
            // An alignment set on the column wins; otherwise numbers go right and everything else,
            // a missing field included, goes left.
            if (c->alignment) return QVariant::fromValue(*c->alignment | Qt::AlignVCenter);
            const db::Field* f = fieldAt(index.column());
            const bool number = f && (isIntegerType(f->dataType()) || isFloatType(f->dataType()));
            return QVariant::fromValue((number ? Qt::AlignRight : Qt::AlignLeft) |
                                       Qt::AlignVCenter);
        }
        default:
            return {};
    }
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical) {
        // Only the current row carries a marker. A row that matches currentRow() implies an open
        // dataset, so dataSet() is not null in the switch below.
        if (section != currentRow()) return QString();
        switch (dataSet()->state()) {
            case db::DataSetState::Insert:
                return QStringLiteral("*");
            case db::DataSetState::Edit:
                return QStringLiteral("I");
            default:
                return QStringLiteral("►");
        }
    }
    const GridColumn* c = columnAt(section);
    if (!c) return {};
    if (!c->title.empty()) return toQt(c->title);
    if (const db::Field* f = fieldAt(section)) return toQt(f->displayLabel());
    return toQt(c->fieldName);
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !editable(index.column())) return false;
    db::DataSet* ds = dataSet();
    try {
        // The move comes first because it ends a pending edit on another row; putting the dataset
        // into edit before it would open the wrong record.
        setCurrentRow(index.row());
        db::Field* f = fieldAt(index.column());
        // setCurrentRow() can return without having moved, for instance when the row is no longer
        // held, so the position is checked before anything is written.
        if (!f || currentRow() != index.row()) return false;
        if (!ds->isEditing()) {
            // Auto-edit matters only for starting an edit; a dataset already in edit or insert
            // state takes the text without it.
            if (!dataSource()->autoEdit) return false;
            ds->edit();
        }
        f->setText(value.toString().toStdString());
        return true;
    } catch (const std::exception& e) {
        if (onError) onError(e.what());
        return false;
    }
}

const DataSetTableModel::RowTexts& DataSetTableModel::rowTexts(int row) const {
    auto found = cache_.find(row);
    if (found != cache_.end()) return found->second;
    RowTexts texts;
    // Sized before the read so that a row whose reading fails still has an entry for each column.
    // That entry is cached as well, so the failing calculation is not repeated at each repaint.
    texts.display.resize(shown_.size());
    texts.edit.resize(shown_.size());
    db::DataSet* ds = dataSet();
    const int stored = RowMap::of(*ds).storedRow(row);
    try {
        ds->forRow(stored, [&] {
            for (std::size_t i = 0; i < shown_.size(); ++i) {
                if (const db::Field* f = fieldAt(static_cast<int>(i))) {
                    texts.display[i] = toQt(f->displayText());
                    texts.edit[i] = toQt(f->editText());
                }
            }
        });
    } catch (const std::exception&) {
        // A row that cannot be read (its calculation failed) is painted empty.
    }
    return cache_.emplace(row, std::move(texts)).first->second;
}

QString DataSetTableModel::cellText(int row, int column, bool display) const {
    db::DataSet* ds = dataSet();
    if (!ds || !ds->active()) return {};
    // The current row bypasses the cache, so pending edits show at once and a change of one field
    // needs no clearing of the cache.
    if (row == currentRow()) {
        const db::Field* f = fieldAt(column);
        if (!f) return {};
        try {
            return toQt(display ? f->displayText() : f->editText());
        } catch (const std::exception&) {
            return {};
        }
    }
    const RowTexts& texts = rowTexts(row);
    return (display ? texts.display : texts.edit)[static_cast<std::size_t>(column)];
}

// Decides by column, source and dataset, not by row. Auto-edit is not looked at here, so a view
// may open an editor on a cell whose text setData() then refuses.
bool DataSetTableModel::editable(int column) const {
    const db::DataSource* source = dataSource();
    if (readOnly_ || !source || !source->enabled) return false;
    const GridColumn* c = columnAt(column);
    const db::Field* f = fieldAt(column);
    if (!c || c->readOnly || !f) return false;
    if (f->kind() != db::FieldKind::Data || f->readOnly()) return false;
    return !f->dataSet().readOnly;
}

std::vector<GridColumn> DataSetTableModel::columnsToShow() const {
    // Configured columns are returned even without a dataset, so the headers stay while nothing is
    // bound.
    if (!configured_.empty()) return configured_;
    std::vector<GridColumn> columns;
    db::DataSet* ds = dataSet();
    if (!ds) return columns;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const db::Field& f = ds->field(i);
        if (!f.visible()) continue;
        GridColumn column;
        column.fieldName = f.name();
        columns.push_back(std::move(column));
    }
    return columns;
}

// A change of one field touches only the current row; anything else may have moved,
// added or removed rows, or (at open) changed the fields.
void DataSetTableModel::refresh(bool whole) {
    const db::DataSet* ds = dataSet();
    const bool active = ds && ds->active();
    if (!whole) {
        const int row = currentRow();
        if (row >= 0 && !shown_.empty()) {
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
            emit headerDataChanged(Qt::Vertical, row, row);
        }
        return;
    }
    // Cleared before any signal goes out, since a view may read cells again while handling it and
    // would get the old texts.
    cache_.clear();
    // The record being inserted is not in the fetched count: 10 stored rows show as 11 during an
    // insert.
    const int rows =
        active ? ds->fetchedRecordCount() + (ds->state() == db::DataSetState::Insert) : 0;
    std::vector<GridColumn> columns = columnsToShow();
    // An unchanged shape is only repainted, because a model reset makes views drop their selection
    // and current cell.
    const bool sameShape = rows == rows_ && columns.size() == shown_.size() &&
                           std::equal(columns.begin(), columns.end(), shown_.begin(),
                                      [](const GridColumn& a, const GridColumn& b) {
                                          return a.fieldName == b.fieldName;
                                      });
    if (sameShape) {
        if (rows_ > 0 && !shown_.empty())
            emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
        if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    } else {
        beginResetModel();
        rows_ = rows;
        shown_ = std::move(columns);
        endResetModel();
    }
    // Read after rows_ is updated, as currentRow() checks against it. After a reset the signal
    // goes out even for the same row, so that listeners can set the view's current cell again.
    const int current = currentRow();
    if (current != lastCurrent_ || !sameShape) {
        lastCurrent_ = current;
        emit currentRowChanged(current);
    }
    const bool opened = active && !wasActive_;
    // Stored before the signal, so a slot that causes another refresh does not get dataSetOpened()
    // a second time.
    wasActive_ = active;
    if (opened) emit dataSetOpened();
}

}  // namespace zd::widgets
