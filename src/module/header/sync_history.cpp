/*
 * Stores contract-update attempts as rows of NM_HSDOC and reads them back as SyncAttempt values.
 * One column list serves the insert and both queries, and attempts() turns the rows of either
 * query into values by position. record() numbers the row and throws on failure; recordAttempt
 * wraps it and returns the error's text, so that a caller can finish its own work when the history
 * cannot be written.
 */
#include "module/header/sync_history.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::module {
namespace {

constexpr const char* kProvider = "DtsPHsDoc";
// The order matters: the SELECT list in record() and the indexes in attempts() follow it, from
// NUM_SINC at row[0] to TXT_RESP at row[10]. A column added or moved here must change in both
// places.
constexpr const char* kColumns =
    "NUM_SINC, FEC_SINC, COD_USUA, COD_EMPR, COD_EMPL, NRO_CONT, WES_URLU, WES_SERV, MEN_ENVI, "
    "RES_SINC, TXT_RESP";

// At most kSyncTextWidth characters, never cutting a UTF-8 sequence.
std::string fitted(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. "ñ" is C3 B1: C3
        // counts, B1 is skipped, so it is one character in two bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The comparison uses the count before this character. With 4000 already counted, the
        // first byte of the next one is at i and the text ends just before it; a text of exactly
        // 4000 is returned whole.
        if (characters++ == kSyncTextWidth) return text.substr(0, i);
    }
    return text;
}

std::vector<SyncAttempt> attempts(const server::ResultSet& rows) {
    std::vector<SyncAttempt> found;
    for (const std::vector<Value>& row : rows.rows) {
        SyncAttempt a;
        a.number = static_cast<int>(row[0].asInteger());
        a.when = row[1].asDateTime();
        // The user and the contract are written as FixedString and can come back padded with
        // blanks, hence the trim here and for the contract below.
        a.user = trim(row[2].asString());
        a.company = static_cast<int>(row[3].asInteger());
        a.teacher = row[4].asFloat();
        a.contract = trim(row[5].asString());
        a.url = row[6].asString();
        a.service = row[7].asString();
        a.message = row[8].asString();
        a.result = syncResultOf(row[9].asString());
        a.answer = row[10].asString();
        found.push_back(std::move(a));
    }
    return found;
}

// record() names PCODEMPR twice in its SQL, as the stored company and in the WHERE, yet passes
// this parameter once.
server::Param companyParam(int company) {
    return {"PCODEMPR", DataType::SmallInt, Value(company)};
}

}  // namespace

void SyncHistory::record(const SyncAttempt& attempt) {
    // Parameters are matched by name; their order differs from that in the SQL. The long texts are
    // cut only for the row, and the result is stored as the single character of its enum value,
    // which lastFailures() compares with 'R' and 'F'.
    const std::vector<server::Param> params = {
        companyParam(attempt.company),
        {"PFECSINC", DataType::DateTime, Value(attempt.when)},
        {"PCODUSUA", DataType::FixedString, Value(attempt.user)},
        {"PCODEMPL", DataType::Float, Value(attempt.teacher)},
        {"PNROCONT", DataType::FixedString, Value(trim(attempt.contract))},
        {"PWESURLU", DataType::String, Value(fitted(attempt.url))},
        {"PWESSERV", DataType::String, Value(fitted(attempt.service))},
        {"PMENENVI", DataType::String, Value(fitted(attempt.message))},
        {"PRESSINC", DataType::FixedString,
         Value(std::string(1, static_cast<char>(attempt.result)))},
        {"PTXTRESP", DataType::String, Value(fitted(attempt.answer))},
    };
    // The number is taken in the same statement that stores the row; a concurrent attempt of
    // another workstation that took the same number makes the key refuse it, and the next
    // number is tried.
    for (int tries = 1;; ++tries) {
        try {
            // A company whose highest number is 41 gets 42. With no rows MAX is null and COALESCE
            // makes it 0, so the first number is 1; an aggregate without GROUP BY yields one row
            // even then, so exactly one row is inserted.
            server_.execute(
                kProvider,
                std::string("INSERT INTO NM_HSDOC (") + kColumns +
                    ")\n"
                    "SELECT COALESCE(MAX(NUM_SINC), 0) + 1, :PFECSINC, :PCODUSUA, :PCODEMPR, "
                    ":PCODEMPL, :PNROCONT, :PWESURLU, :PWESSERV, :PMENENVI, :PRESSINC, :PTXTRESP\n"
                    "FROM NM_HSDOC WHERE COD_EMPR = :PCODEMPR",
                params);
            return;
        } catch (const Error&) {
            // Any server error leads to another try, not just a number already taken, and the
            // third one is passed on. Inside a transaction the first error goes straight to the
            // caller, who has to deal with the transaction.
            if (tries == 3 || server_.inTransaction()) throw;
        }
    }
}

// The contract is trimmed and typed just as in record(), so that the comparison finds the rows
// stored there.
std::vector<SyncAttempt> SyncHistory::contractHistory(int company, double teacher,
                                                      const std::string& contract) {
    return attempts(server_.open(kProvider,
                                 std::string("SELECT ") + kColumns +
                                     "\nFROM NM_HSDOC\n"
                                     "WHERE COD_EMPR = :PCODEMPR AND COD_EMPL = :PCODEMPL AND "
                                     "NRO_CONT = :PNROCONT\n"
                                     "ORDER BY NUM_SINC DESC",
                                 {companyParam(company),
                                  {"PCODEMPL", DataType::Float, Value(teacher)},
                                  {"PNROCONT", DataType::FixedString, Value(trim(contract))}}));
}

// The subquery finds each contract's latest number among all results, and only then is the result
// tested. With attempt 5 failed and 8 sent, the latest is 8 and the contract is left out; testing
// the result inside the subquery would bring back the outdated 5.
std::vector<SyncAttempt> SyncHistory::lastFailures(int company) {
    return attempts(server_.open(
        kProvider,
        std::string("SELECT ") + kColumns +
            "\nFROM NM_HSDOC H\n"
            "WHERE COD_EMPR = :PCODEMPR AND RES_SINC IN ('R', 'F') AND\n"
            "      NUM_SINC = (SELECT MAX(L.NUM_SINC) FROM NM_HSDOC L\n"
            "                   WHERE L.COD_EMPR = H.COD_EMPR AND L.COD_EMPL = H.COD_EMPL AND\n"
            "                         L.NRO_CONT = H.NRO_CONT)\n"
            "ORDER BY COD_EMPL, NRO_CONT",
        {companyParam(company)}));
}

// Only Error becomes a text; other exceptions still reach the caller.
std::optional<std::string> recordAttempt(SyncHistory& history, const SyncAttempt& attempt) {
    try {
        history.record(attempt);
        return std::nullopt;
    } catch (const Error& e) {
        return e.message();
    }
}

std::string historyFailureText(const std::string& cause) {
    return "No se pudo registrar la sincronización en el historial: " + cause;
}

}  // namespace zd::module
