// Taking a post or a delete back on the client when its after-event undid it on the server,
// and returning a dataset to a checkpoint when a rolled-back transaction undid its saves.
#include <algorithm>
#include <memory>
#include <utility>

#include "platform/db/dataset_impl.h"

namespace zd::db {

void DataSet::takeBack() {
    if (impl_->undoPoint) impl_->undoPoint->requested = true;
}

std::shared_ptr<const DataSet::Checkpoint> DataSet::checkpoint() const {
    auto picture = std::make_shared<Checkpoint>();
    picture->point = impl_->undoPointOf(state_);
    picture->point.serial = picture->point.row.serial;
    return picture;
}

void DataSet::returnTo(const Checkpoint& picture) {
    if (active()) impl_->returnTo(picture.point);
}

DataSet::Impl::UndoPoint DataSet::Impl::undoPointOf(DataSetState state) const {
    UndoPoint point;
    point.state = state;
    point.modified = self.modified_;
    point.bof = self.bof_;
    point.eof = self.eof_;
    point.buffer = recordValues();
    point.current = current;
    point.insertPosition = insertPosition;
    point.currentBeforeInsert = currentBeforeInsert;
    if (state != DataSetState::Insert && current >= 0 && current < static_cast<int>(rows.size()))
        point.row = rows[static_cast<std::size_t>(current)];
    point.generation = generation;
    return point;
}

void DataSet::Impl::fireUndoable(const DataSetEvent& event, UndoPoint& point) {
    UndoPoint* outer = std::exchange(undoPoint, &point);
    try {
        fire(event);
    } catch (...) {
        undoPoint = outer;
        if (point.requested) returnTo(point);
        throw;
    }
    undoPoint = outer;
}

// The stored rows are put back as they were (the posted row out again, the edited row's
// values as read, the deleted row in its place); the record is the one that was posted from.
void DataSet::Impl::returnTo(const UndoPoint& point) {
    if (!sameOpen(point.generation)) return;
    const int index = indexOfSerial(point.serial);
    if (point.state == DataSetState::Insert) {
        if (index >= 0) rows.erase(rows.begin() + index);
        current = std::min(point.current, static_cast<int>(rows.size()) - 1);
    } else {
        if (index >= 0)
            rows[static_cast<std::size_t>(index)] = point.row;
        else
            rows.insert(rows.begin() + std::clamp(point.current, 0, static_cast<int>(rows.size())),
                        point.row);
        sortRows();
        current = indexOfSerial(point.row.serial);
    }
    insertPosition = point.insertPosition;
    currentBeforeInsert = point.currentBeforeInsert;
    buffer = point.buffer;
    dataInRow = false;
    self.modified_ = point.modified;
    self.bof_ = point.bof;
    self.eof_ = point.eof;
    self.state_ = point.state;
    notifyStateChange();
    notifyDataChange(nullptr);
}

}  // namespace zd::db
