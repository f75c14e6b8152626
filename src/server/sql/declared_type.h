#pragma once
// How a column's declared SQL type maps onto the system's data types.
//
//   CHAR(n), CHARACTER(n), NCHAR(n)     → FixedString n (blank-padded on reading)
//   VARCHAR(n), NVARCHAR(n), TEXT, CLOB → String n (0 when no width is declared)
//   SMALLINT → SmallInt; INTEGER, INT → Integer; BIGINT → LargeInt
//   FLOAT, DOUBLE, REAL, NUMERIC(p,s), DECIMAL(p,s) → Float; MONEY → Money
//   DATETIME, DATE, TIME, TIMESTAMP → DateTime
//   BOOLEAN, BIT → Boolean
//   BLOB → String (the bytes as they are)
// Anything else, and an absent declaration (an expression), → Unknown: the kind of the
// values decides.
#include <string_view>

#include "platform/core/data_type.h"

namespace zd::server {

struct DeclaredType {
    DataType type = DataType::Unknown;
    int width = 0;      // characters, for text types; 0 when not declared
    bool blob = false;  // BLOB: bytes, bound as a blob on writing
};

// decl may be null (no declared type).
DeclaredType parseDeclaredType(const char* decl);
DeclaredType parseDeclaredType(std::string_view decl);

}  // namespace zd::server
