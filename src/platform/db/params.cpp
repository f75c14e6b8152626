/*
 * Keeps the query parameters and shapes them for the server. Entries of one name point to a single
 * shared value, but each has its own type. toServer builds its list of distinct names once, then
 * refreshes values and types on each call until add or clear marks the list stale.
 */
#include "platform/db/params.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::db {

Param::Param(std::string name, DataType type, std::shared_ptr<Value> slot)
    : name_(std::move(name)), type_(type), value_(std::move(slot)) {}

void Param::setValue(const Value& v) {
    *value_ = type_ == DataType::Unknown ? v : coerce(v, type_);
}

void Param::setAsSmallInt(std::int64_t v) {
    *value_ = coerce(Value(v), DataType::SmallInt);
    // Set after coerce, so a refused value leaves both the type and the old value in place.
    type_ = DataType::SmallInt;
}

void Param::setAsInteger(std::int64_t v) {
    *value_ = coerce(Value(v), DataType::Integer);
    type_ = DataType::Integer;
}

void Param::setAsFloat(double v) {
    type_ = DataType::Float;
    *value_ = Value(v);
}

void Param::setAsString(const std::string& v) {
    type_ = DataType::String;
    *value_ = Value(v);
}

void Param::setAsDateTime(DateTime v) {
    type_ = DataType::DateTime;
    *value_ = Value(v);
}

// The type is kept, and entries sharing the value become null too.
void Param::clear() {
    *value_ = Value();
}

Param& Params::add(const std::string& name, DataType type) {
    Param* same = find(name);
    auto slot = same ? same->value_ : std::make_shared<Value>();
    // The constructor is private and open to Params as a friend, which std::make_unique is not.
    items_.push_back(std::unique_ptr<Param>(new Param(name, type, std::move(slot))));
    sentShaped_ = false;
    return *items_.back();
}

void Params::clear() {
    items_.clear();
    // Forces a rebuild before sentFrom_ is read again, as its pointers now refer to destroyed
    // entries.
    sentShaped_ = false;
}

Param* Params::find(const std::string& name) {
    for (auto& p : items_)
        if (sameText(p->name(), name)) return p.get();
    return nullptr;
}

Param& Params::byName(const std::string& name) {
    if (Param* p = find(name)) return *p;
    throw Error("Parámetro '" + name + "' no encontrado");
}

const std::vector<server::Param>& Params::toServer() const {
    if (!sentShaped_) {
        sent_.clear();
        sentFrom_.clear();
        for (const auto& p : items_) {
            bool seen = false;
            for (const server::Param& s : sent_) seen = seen || sameText(s.name, p->name());
            // The first entry of a name supplies the type sent: A, b, a gives two elements, A and
            // b.
            if (seen) continue;
            sent_.push_back(server::Param{p->name(), p->dataType(), Value()});
            sentFrom_.push_back(p.get());
        }
        sentShaped_ = true;
    }
    for (std::size_t k = 0; k < sent_.size(); ++k) {
        sent_[k].type = sentFrom_[k]->dataType();
        sent_[k].value = sentFrom_[k]->value();
    }
    return sent_;
}

}  // namespace zd::db
