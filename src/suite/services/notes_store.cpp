/*
 * Reads and appends notes in GN_NOTAS with parameterised SQL. Reading and adding build the same
 * company, form and key parameters, so a note is found again only under the key it was stored
 * with. Adding gives a note the number after the highest of its list, and reading sorts by that
 * number.
 */
#include "suite/services/notes_store.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::suite {
namespace {

constexpr const char* kProvider = "DtsPGnNotas";

}  // namespace

std::vector<server::Param> NotesStore::keyParams(const std::string& form,
                                                 const std::string& key) const {
    return {{"PCODEMPR", DataType::SmallInt, Value(company_)},
            {"PNOMFORM", DataType::String, Value(form)},
            {"PLLAREGI", DataType::String, Value(key)}};
}

std::vector<Note> NotesStore::notes(const std::string& form, const std::string& key) const {
    const server::ResultSet rows = server_.open(
        kProvider,
        "SELECT COD_USUA, FEC_NOTA, TXT_NOTA FROM GN_NOTAS\n"
        "WHERE COD_EMPR = :PCODEMPR AND NOM_FORM = :PNOMFORM AND LLA_REGI = :PLLAREGI\n"
        "ORDER BY NUM_NOTA",
        keyParams(form, key));
    std::vector<Note> found;
    found.reserve(rows.rows.size());
    // Cells are taken by position, so this order follows the SELECT list. Blanks around the user
    // code are dropped; the text is kept as stored.
    for (const std::vector<Value>& row : rows.rows)
        found.push_back({trim(row[0].asString()), row[1].asDateTime(), row[2].asString()});
    return found;
}

void NotesStore::add(const std::string& form, const std::string& key, const Note& note) {
    if (const std::size_t length = charCount(note.text); length > kNoteTextWidth)
        throw Error("La nota tiene " + std::to_string(length) + " caracteres; el máximo es " +
                    std::to_string(kNoteTextWidth) + ".");
    // The next number is read first; another workstation's note that takes the same number
    // in between makes the key refuse this one, and the number is read again.
    for (int tries = 1;; ++tries) {
        // Built anew on every try, or a second try would carry the four parameters added below
        // twice.
        std::vector<server::Param> params = keyParams(form, key);
        const server::ResultSet last =
            server_.open(kProvider,
                         "SELECT MAX(NUM_NOTA) FROM GN_NOTAS\n"
                         "WHERE COD_EMPR = :PCODEMPR AND NOM_FORM = :PNOMFORM AND "
                         "LLA_REGI = :PLLAREGI",
                         params);
        // MAX without GROUP BY gives one row even when there are no notes, holding NULL: the first
        // note gets 1, and a highest of 7 gives 8.
        const Value& highest = last.rows.at(0).at(0);
        params.push_back(
            {"PNUMNOTA", DataType::Integer, Value(highest.isNull() ? 1 : highest.asInteger() + 1)});
        params.push_back({"PCODUSUA", DataType::FixedString, Value(note.user)});
        params.push_back({"PFECNOTA", DataType::DateTime, Value(note.written)});
        params.push_back({"PTXTNOTA", DataType::String, Value(note.text)});
        try {
            server_.execute(kProvider,
                            "INSERT INTO GN_NOTAS (COD_EMPR, NOM_FORM, LLA_REGI, NUM_NOTA, "
                            "COD_USUA, FEC_NOTA, TXT_NOTA)\n"
                            "VALUES (:PCODEMPR, :PNOMFORM, :PLLAREGI, :PNUMNOTA, :PCODUSUA, "
                            ":PFECNOTA, :PTXTNOTA)",
                            params);
            return;
        } catch (const Error&) {
            // The third failure is final. Inside a transaction the first one is, since PostgreSQL
            // refuses further statements after an error until a rollback.
            if (tries == 3 || server_.inTransaction() || server_.readOnly()) throw;
        }
    }
}

}  // namespace zd::suite
