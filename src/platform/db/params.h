#pragma once
// Query parameters: an ordered list of named, typed entries. Entries that share a name
// (compared case-insensitively) are one value: setting either sets both.
#include <memory>
#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "platform/core/data_type.h"
#include "platform/core/value.h"

namespace zd::db {

class Param {
public:
    const std::string& name() const { return name_; }
    DataType dataType() const { return type_; }
    void setDataType(DataType t) { type_ = t; }
    const Value& value() const { return *value_; }
    bool isNull() const { return value_->isNull(); }

    // Setting converts to the parameter's type (see coerce); the typed setters also set
    // the type, as the dataset framework does.
    void setValue(const Value& v);
    void setAsSmallInt(std::int64_t v);
    void setAsInteger(std::int64_t v);
    void setAsFloat(double v);
    void setAsString(const std::string& v);
    void setAsDateTime(DateTime v);
    void clear();

private:
    friend class Params;
    Param(std::string name, DataType type, std::shared_ptr<Value> slot);
    std::string name_;
    DataType type_;
    std::shared_ptr<Value> value_;
};

class Params {
public:
    Params() = default;
    Params(const Params&) = delete;
    Params& operator=(const Params&) = delete;

    Param& add(const std::string& name, DataType type);  // shares the value of a same name
    int count() const { return static_cast<int>(items_.size()); }
    Param& operator[](int i) { return *items_.at(static_cast<std::size_t>(i)); }
    const Param& operator[](int i) const { return *items_.at(static_cast<std::size_t>(i)); }
    Param* find(const std::string& name);
    // Spanish error "Parámetro 'X' no encontrado" when absent.
    Param& byName(const std::string& name);
    void clear();

    // One entry per distinct name, in first-appearance order, for the server: the values
    // and types as they are now. Kept and refreshed in place (an open sends it every time);
    // valid until the next call or change of the list.
    const std::vector<server::Param>& toServer() const;

private:
    std::vector<std::unique_ptr<Param>> items_;
    // What toServer gives, and the entry each of its elements is read from; rebuilt when
    // entries are added or cleared.
    mutable std::vector<server::Param> sent_;
    mutable std::vector<const Param*> sentFrom_;
    mutable bool sentShaped_ = false;
};

}  // namespace zd::db
