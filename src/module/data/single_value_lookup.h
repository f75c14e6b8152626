#pragma once
// Composing the single-value lookup `ConsultarValor`: the SELECT text and the date
// parameters it sends. Pure text work: no dataset, no server.
//
// The text is "SELECT <columns> FROM <table> WHERE " followed, for each key, by the field
// name and its condition, joined by " AND ", and by " COD_EMPR = <company>" unless the
// column list, the table or a key field already names COD_EMPR (case-sensitive; a key value
// never counts). Each key value is written by the caller as
// SQL: a quoted literal (inner quotes doubled, see zd::sqlQuoted), a plain number, or a
// whole condition ("> 5", "BETWEEN '01/01/2024' AND '31/01/2024'"). Quoted texts that read as
// dates in the user's short date format become typed date parameters ":Param1", ":Param2",
// ... in the order they occur. A quoted value is written without its surrounding blanks; a
// number and a condition are written as given (trailing blanks included).
#include <string>
#include <vector>

#include "platform/core/value.h"

namespace zd::module {

// At most this many date parameters in one lookup.
inline constexpr int kMaxLookupDates = 20;

// One lookup being composed: the text so far and the date texts waiting for their
// parameters (parameter i+1 carries dateTexts[i], read with the user's date format).
struct ComposedLookup {
    std::string sql;
    std::vector<std::string> dateTexts;
};

// True when the value, as text, is a valid date in the user's short date format. Never
// throws.
bool EsFecha(const Value& value);

// `quoted` is a literal between single quotes. When its inner text is a date, registers it
// as the lookup's next date parameter and returns ":Param<n>"; otherwise returns `quoted`
// unchanged (also when it does not end in a quote). A date beyond kMaxLookupDates is a
// Spanish zd::Error.
std::string ParametrizarFecha(ComposedLookup& lookup, const std::string& quoted);

// Applies ParametrizarFecha to every single-quoted part of a free condition, left to right.
// A quote that is never closed is kept as it stands, with the rest of the condition.
std::string ParametrizarFechas(ComposedLookup& lookup, const std::string& condition);

// The whole lookup. keyFields and keyValues pair by position: a different count, or a
// value that is blank, is a Spanish zd::Error. Without keys and with COD_EMPR in the
// columns or the table, the dangling " WHERE " is cut, leaving a query without condition.
ComposedLookup composeSingleValueLookup(const std::string& columns, const std::string& table,
                                        const std::vector<std::string>& keyFields,
                                        const std::vector<std::string>& keyValues, int companyCode);

}  // namespace zd::module
