/*
 * Answers the code lookups of a batch from memory, after reading the codes and names of three
 * reference tables once for the current company. Two routes lead to the same rows: each lookup
 * set's answerLocally hook returns a result set, and the data module's heldLookup hook returns a
 * single finding. Both turn the code into a text key with codeKey, as the reading did, and return
 * nullopt for a question they cannot judge. The hooks point into this object, so they are in place
 * only between its constructor and destructor.
 */
#include "module/lines/batch_references.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "module/data/data_module_core.h"
#include "platform/core/text.h"

namespace zd::module {
namespace {

// The key of a code as the lookup's column compares it, a view of the code itself or of
// `digits`: a fixed-width text without its trailing blanks, an integer as its digits;
// nullopt for a value of another kind.
std::optional<std::string_view> codeKey(const Value& code, bool textCode,
                                        std::array<char, 24>& digits) {
    if (textCode) {
        const std::string* text = code.text();
        if (!text) return std::nullopt;
        // Only the end is cut: "A01  " and "A01" give the same key, while " A01" stays different.
        // The key views the text inside `code`, which must outlive it.
        std::string_view key = *text;
        while (!key.empty() && static_cast<unsigned char>(key.back()) <= ' ') key.remove_suffix(1);
        return key;
    }
    if (code.kind() != Value::Kind::Integer) return std::nullopt;
    // The longest 64-bit integer takes 20 characters with its sign, so the 24 of `digits` suffice;
    // the returned view is valid only as long as that array.
    const auto end =
        std::to_chars(digits.data(), digits.data() + digits.size(), code.asInteger()).ptr;
    return std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

}  // namespace

BatchReferences::BatchReferences(DataModuleCore& dm, Clock clock)
    : dm_(dm), company_(DataModuleCore::companyCode()) {
    tables_ = {{&dm.QryNmDasig, true, {}, {}},
               {&dm.QryNmConce, false, {}, {}},
               {&dm.QryGnCcost, false, {}, {}}};
    read(tables_[0], "COD_ASIG", "NOM_ASIG", "NM_DASIG");
    read(tables_[1], "COD_CONC", "NOM_CONC", "NM_CONCE");
    read(tables_[2], "COD_CCOS", "NOM_CCOS", "GN_CCOST");
    // Everything that asks the server is done before the first hook is set: a constructor that
    // throws runs no destructor, and a hook left behind would point to a dead object.
    const std::optional<DateTime> reading =
        clock == Clock::Read ? std::optional<DateTime>(dm.serverDateTime()) : std::nullopt;
    for (const Table& table : tables_)
        table.lookup->answerLocally = [this, &table](const std::vector<server::Param>& params) {
            return answer(table, params);
        };
    if (reading) dm.heldServerDateTime = reading;
    // Remembered so that the destructor resets the held time only when this object set it.
    clockHeld_ = reading.has_value();
    dm.heldLookup = [this](const db::ClientDataSet& reference, std::span<const Value> values,
                           const char* column) { return held(reference, values, column); };
}

BatchReferences::~BatchReferences() {
    dm_.heldLookup = nullptr;
    for (const Table& table : tables_) table.lookup->answerLocally = nullptr;
    if (clockHeld_) dm_.heldServerDateTime.reset();
}

void BatchReferences::read(Table& table, const std::string& codeColumn,
                           const std::string& nameColumn, const std::string& from) {
    db::ClientDataSet& lookup = *table.lookup;  // its own provider and connection
    server::ResultSet rows =
        lookup.remoteServer->open(lookup.providerName,
                                  "SELECT " + codeColumn + ", " + nameColumn + " FROM " + from +
                                      " WHERE COD_EMPR = :PCODEMPR\r\n",
                                  {{"PCODEMPR", DataType::SmallInt, Value(company_)}});
    // Only the name column is kept, under the lookup set's own field name when it has fields,
    // since held() compares the requested column with that name.
    table.columns = {rows.columns.at(1)};
    if (lookup.fieldCount() > 0) table.columns[0].name = lookup.field(0).name();
    for (std::vector<Value>& row : rows.rows) {
        std::array<char, 24> digits;
        const Value code = table.textCode ? Value(row[0].asString()) : Value(row[0].asInteger());
        // The first row wins when two codes give the same key, because emplace does not replace an
        // existing entry.
        if (const std::optional<std::string_view> key = codeKey(code, table.textCode, digits))
            table.rows.emplace(std::string(*key), std::vector<Value>{std::move(row[1])});
    }
}

std::optional<server::ResultSet> BatchReferences::answer(
    const Table& table, const std::vector<server::Param>& params) const {
    // The parameters are taken by position, company first and code second; a question about
    // another company gets nullopt, since only this company's rows were read.
    if (params.size() != 2 || params[0].value.kind() != Value::Kind::Integer ||
        params[0].value.asInteger() != company_)
        return std::nullopt;
    std::array<char, 24> digits;
    const std::optional<std::string_view> key = codeKey(params[1].value, table.textCode, digits);
    if (!key) return std::nullopt;
    server::ResultSet rows;
    rows.columns = table.columns;
    const auto found = table.rows.find(*key);
    // An unknown code gives a result with its column and no rows, which is a definite answer,
    // unlike nullopt.
    if (found != table.rows.end()) rows.rows.push_back(found->second);
    return rows;
}

std::optional<DataModuleCore::HeldLookup> BatchReferences::held(const db::ClientDataSet& reference,
                                                                std::span<const Value> values,
                                                                const char* column) const {
    // The table is recognised by the address of its lookup set, so a set other than the three gets
    // nullopt.
    const auto table = std::find_if(tables_.begin(), tables_.end(),
                                    [&](const Table& t) { return t.lookup == &reference; });
    if (table == tables_.end() || values.size() != 2 || reference.params().count() != 2)
        return std::nullopt;
    // The values as the set's parameters would send them (answer's question); a text for a
    // text parameter is sent as it is, so it is read without a copy.
    const Value company = coerce(values[0], reference.params()[0].dataType());
    if (company.kind() != Value::Kind::Integer || company.asInteger() != company_)
        return std::nullopt;
    const DataType codeType = reference.params()[1].dataType();
    const bool asItIs = values[1].kind() == Value::Kind::Text && isTextType(codeType);
    // Held in a named variable because `code`, and for a text the key too, may refer to it until
    // the search is done.
    const Value converted = asItIs ? Value() : coerce(values[1], codeType);
    const Value& code = asItIs ? values[1] : converted;
    std::array<char, 24> digits;
    const std::optional<std::string_view> key = codeKey(code, table->textCode, digits);
    if (!key || (column && !sameText(table->columns.at(0).name, column))) return std::nullopt;
    const auto found = table->rows.find(*key);
    // The code is known to be absent here, so a default finding is returned instead of nullopt.
    if (found == table->rows.end()) return DataModuleCore::HeldLookup{};
    // The name only when it is asked for: a code check needs no copy of it.
    return DataModuleCore::HeldLookup{true, column ? found->second.at(0) : Value()};
}

}  // namespace zd::module
