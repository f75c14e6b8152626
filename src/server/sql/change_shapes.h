#pragma once
// The shapes (change_statement.h) of the changes one connection applies, each worked out once:
// a form saves the same row shape again and again, and only its values differ. Kept per
// change shape and dialect; held by the connection, as its table layouts are, so a table is
// assumed not to change its columns while the connection lives. Not thread-safe.
#include <string>
#include <unordered_map>

#include "platform/connection/connection.h"
#include "server/sql/change_statement.h"
#include "server/sql/table_schema.h"

namespace zd::server {

class ChangeShapes {
public:
    explicit ChangeShapes(const ChangeDialect& dialect) : dialect_(dialect) {}

    // The shape of `change` on `table` (its schema); throws as changeShape does, and keeps
    // nothing of a change it refuses.
    const ChangeShape& of(const Change& change, const TableSchema& table);

private:
    ChangeDialect dialect_;
    std::string key_;  // reused, so that finding a shape allocates nothing
    std::unordered_map<std::string, ChangeShape> shapes_;
};

}  // namespace zd::server
