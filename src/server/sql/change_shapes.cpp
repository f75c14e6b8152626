#include "server/sql/change_shapes.h"

namespace zd::server {

namespace {

constexpr std::size_t kMaxShapes = 256;  // composed changes may vary without end

// What tells two shapes apart: the kind, the table as named, and each field's name with
// whether it is written (changed; for an insert, not null).
void shapeKey(const Change& change, std::string& key) {
    key.clear();
    key += static_cast<char>('0' + static_cast<int>(change.kind));
    key += change.table;
    for (const FieldChange& f : change.fields) {
        key += '\0';
        key += f.name;
        const bool written = change.kind == Change::Kind::Insert ? !f.current.isNull() : f.changed;
        key += written ? '+' : '-';
    }
}

}  // namespace

const ChangeShape& ChangeShapes::of(const Change& change, const TableSchema& table) {
    shapeKey(change, key_);
    if (auto found = shapes_.find(key_); found != shapes_.end()) return found->second;
    ChangeShape shape = changeShape(change, table, dialect_);
    if (shapes_.size() >= kMaxShapes) shapes_.clear();
    return shapes_.emplace(key_, std::move(shape)).first->second;
}

}  // namespace zd::server
