#pragma once
// Moving values between the system's Value and PostgreSQL's text format (every parameter
// and result travels as text, except bytea parameters, sent as their bytes).
//
// Types by OID (see pgDeclaredType): character(n) → FixedString n, character varying(n) and
// text → String, smallint / integer / bigint → SmallInt / Integer / LargeInt, real / double
// precision / numeric → Float, timestamp / date / time → DateTime, boolean → Boolean,
// bytea → String of its bytes. Anything else → Unknown (its text).
//
// Dates travel as "YYYY-MM-DD HH:MM:SS.mmm" (the session's DateStyle is ISO): a day count
// (Value::DateTime, or a plain number bound to a date column) is whole days since
// 1899-12-30 plus the fraction of the day, rounded to the millisecond.
#include <optional>
#include <string>

#include <libpq-fe.h>

#include "platform/core/value.h"
#include "server/sql/declared_type.h"

namespace zd::server {

namespace pgtype {
inline constexpr Oid Bool = 16, Bytea = 17, Name = 19, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25,
                     Float4 = 700, Float8 = 701, Unknown = 705, Bpchar = 1042, Varchar = 1043,
                     Date = 1082, Time = 1083, Timestamp = 1114, Timestamptz = 1184, Numeric = 1700;
}

// typmod as libpq reports it (PQfmod): -1 when unknown.
DeclaredType pgDeclaredType(Oid type, int typmod);

// A parameter as sent: text, or bytes when binary; no value is SQL NULL.
struct PgParam {
    std::optional<std::string> value;
    bool binary = false;
};
// The value converted for a parameter whose type the server inferred as `target`
// (Unknown when it could not tell). Empty text bound to a number or a date is NULL.
PgParam pgParam(const Value& value, Oid target);

// A result field's text as a Value of the declared type (fixed-width text padded).
Value pgValue(const char* text, int length, const DeclaredType& declared, Oid type);

// "YYYY-MM-DD HH:MM:SS.mmm"; throws zd::Error outside the years 1..9999.
std::string pgTimestampText(DateTime value);
// The date-time of a timestamp, date or time text; nullopt when it is not one.
std::optional<DateTime> parsePgTimestamp(std::string_view text);

}  // namespace zd::server
