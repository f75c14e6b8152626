// The demonstration's synchronisation history: company 1's contract updates of a morning —
// one that went through, the same one not sent again, and one that never got an answer
// (the academic system was down), so the company's list of failures has an entry.
#include "platform/core/datetime.h"
#include "server/demo/demo_parts.h"

namespace zd::server::demo {

namespace {

// A moment on 20 January 2026, the day after the entry date that both messages carry.
Value at(int hour, int minute) {
    return Value(DateTime::fromParts(2026, 1, 20, hour, minute, 0));
}

// The arguments go into the XML exactly as given, so they must hold no ampersand or angle bracket.
// All but the category are plain strings and the department comes before the area, so a swapped
// pair still compiles.
std::string message(const char* dni, const char* centre, const char* department, const char* area,
                    int category, const char* dedication, const char* entry, const char* expiry,
                    const char* contract) {
    return std::string("<ACTUALIZA_CONTRATO><DNI>") + dni +
           "</DNI><SAA_CODNUM>1</SAA_CODNUM><CEN_CODNUM>" + centre + "</CEN_CODNUM><DEP_CODALF>" +
           department + "</DEP_CODALF><ACO_CODALF>" + area + "</ACO_CODALF><CTG_CODALF>" +
           std::to_string(category) + "</CTG_CODALF><DED_CODNUM>" + dedication +
           "</DED_CODNUM><DATALTA>" + entry + "</DATALTA><DATBAJA>" + expiry +
           "</DATBAJA><CON_CODNUM>" + contract + "</CON_CODNUM></ACTUALIZA_CONTRATO>";
}

}  // namespace

void writeSyncHistory(DemoWriter& out) {
    // Both messages repeat contracts "9" and "10" as demo_teachers.cpp writes them: centre, area,
    // department, category and entry date, with the latest line date, 12 June 2026, as the expiry.
    // Change them together, or the history will disagree with the schedules.
    const std::string ana =
        message("43512876", "C01", "D03", "A02", 3, "HOC", "19/01/2026", "12/06/2026", "9");
    const std::string carlos =
        message("71234567", "C01", "D05", "A03", 2, "TCO", "19/01/2026", "12/06/2026", "10");
    struct Row {
        int number;
        Value when;
        double teacher;
        const char* contract;
        // A reference to ana or carlos, which both outlive the rows, so the first two rows share
        // one text.
        const std::string& sent;
        const char* result;
        const char* answer;
    };
    // Rows 1 and 2 carry the same message one minute apart, the second with an empty answer; row 3
    // keeps the error text where an answer would be.
    const Row rows[] = {
        {1, at(8, 5), 43512876, "9", ana, "E", "0"},
        {2, at(8, 6), 43512876, "9", ana, "S", ""},
        {3, at(9, 40), 71234567, "10", carlos, "F",
         "(Error de comunicación: no se pudo conectar con el servidor; verifique la dirección "
         "y la red)"},
    };
    // Each row names the same columns in the same order, so the SQLite writer needs a single plan
    // for them.
    for (const Row& r : rows)
        out.insert("NM_HSDOC", {{"COD_EMPR", 1},
                                {"NUM_SINC", r.number},
                                {"FEC_SINC", r.when},
                                {"COD_USUA", "ADMIN"},
                                {"COD_EMPL", r.teacher},
                                {"NRO_CONT", r.contract},
                                {"WES_URLU", "http://127.0.0.1:18765/docentes"},
                                {"WES_SERV", "ACTUALIZA_CONTRATO"},
                                {"MEN_ENVI", r.sent},
                                {"RES_SINC", r.result},
                                {"TXT_RESP", r.answer}});
}

}  // namespace zd::server::demo
