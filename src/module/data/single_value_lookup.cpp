/*
 * Turns lists of key fields and values into one SELECT, moving date literals out of the text into
 * a list. composeSingleValueLookup() adds the keys in order and passes each value to
 * keyCondition(), which chooses the operator by the value's first character. Quoted parts go
 * through ParametrizarFecha(), which numbers the dates in the shared ComposedLookup, so the keys
 * must be processed in the order of the text.
 */
#include "module/data/single_value_lookup.h"

#include <exception>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::module {

namespace {

constexpr char kQuote = '\'';
const std::string kAnd = " AND ";
const std::string kWhere = " WHERE ";

bool endsWith(const std::string& text, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would otherwise wrap around for a
    // short text.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string keyCondition(ComposedLookup& lookup, const std::string& field,
                         const std::string& value) {
    const std::string trimmed = trim(value);
    if (trimmed.empty()) throw Error("El valor de la llave " + field + " está vacío.");
    // Reading front() is valid only because the blank case has already thrown.
    const char first = trimmed.front();
    if (first == kQuote) return " = " + ParametrizarFecha(lookup, trimmed);
    if (first >= '0' && first <= '9') return " = " + value;
    return " " + ParametrizarFechas(lookup, value);
}

}  // namespace

bool EsFecha(const Value& value) {
    try {
        return tryTextToDate(value.asString()).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

std::string ParametrizarFecha(ComposedLookup& lookup, const std::string& quoted) {
    // The size test rejects a lone quote, which would pass as both first and last character.
    if (quoted.size() < 2 || quoted.front() != kQuote || quoted.back() != kQuote) return quoted;
    const std::string inner = quoted.substr(1, quoted.size() - 2);
    if (!EsFecha(Value(inner))) return quoted;
    // Checked before adding: the 20th date is accepted and the 21st throws.
    if (static_cast<int>(lookup.dateTexts.size()) >= kMaxLookupDates)
        throw Error("La consulta admite a lo sumo " + std::to_string(kMaxLookupDates) +
                    " fechas como parámetros.");
    lookup.dateTexts.push_back(inner);
    // The size is taken after the push, so numbering starts at 1.
    return ":Param" + std::to_string(lookup.dateTexts.size());
}

std::string ParametrizarFechas(ComposedLookup& lookup, const std::string& condition) {
    std::string result;
    std::string rest = condition;
    // Each pass moves the text up to a closing quote from rest to result. With a day/month/year
    // format, "BETWEEN '01/01/2024' AND '31/01/2024'" becomes "BETWEEN :Param1 AND :Param2".
    for (auto open = rest.find(kQuote); open != std::string::npos; open = rest.find(kQuote)) {
        const auto close = rest.find(kQuote, open + 1);
        if (close == std::string::npos) break;  // unclosed: kept with the rest below
        result += rest.substr(0, open);
        result += ParametrizarFecha(lookup, rest.substr(open, close - open + 1));
        rest.erase(0, close + 1);
    }
    return result + rest;
}

ComposedLookup composeSingleValueLookup(const std::string& columns, const std::string& table,
                                        const std::vector<std::string>& keyFields,
                                        const std::vector<std::string>& keyValues,
                                        int companyCode) {
    if (keyFields.size() != keyValues.size())
        throw Error("La consulta de valor tiene " + std::to_string(keyFields.size()) +
                    " campos llave y " + std::to_string(keyValues.size()) + " valores.");
    ComposedLookup lookup;
    lookup.sql = "SELECT " + columns + " FROM " + table + kWhere;
    // Whether the caller restricts the company itself: the column list, the table or a key
    // field names it. A value never does — a typed text holding the letters "COD_EMPR" must
    // not lift the restriction to the current company.
    bool namesCompany = lookup.sql.find("COD_EMPR") != std::string::npos;
    for (std::size_t i = 0; i < keyFields.size(); ++i) {
        namesCompany = namesCompany || keyFields[i].find("COD_EMPR") != std::string::npos;
        lookup.sql += keyFields[i] + keyCondition(lookup, keyFields[i], keyValues[i]) + kAnd;
    }

    // The text ends in a joiner at this point. For key COD with value 5 and company 3, it ends in
    // "COD = 5 AND " and the company completes it; if the company was already named, the joiner is
    // cut.
    if (!namesCompany)
        lookup.sql += " COD_EMPR = " + std::to_string(companyCode);
    else if (keyFields.empty() && endsWith(lookup.sql, kWhere))
        lookup.sql.resize(lookup.sql.size() - kWhere.size());
    else
        lookup.sql.resize(lookup.sql.size() - kAnd.size());
    return lookup;
}

}  // namespace zd::module
