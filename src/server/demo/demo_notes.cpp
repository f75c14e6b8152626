// The demonstration's notes, in company 1: two that the payroll staff wrote on a teacher of
// the schedule form, one of them an answer the next day, and one on the form as a whole
// (empty key).
#include "platform/core/datetime.h"
#include "server/demo/demo_parts.h"

namespace zd::server::demo {

void writeNotes(DemoWriter& out) {
    struct Row {
        const char* key;
        int number;
        const char* user;
        DateTime written;
        const char* text;
    };
    const Row rows[] = {
        {"43512876", 1, "NOMINA", DateTime::fromParts(2026, 1, 19, 10, 15, 0),
         "Pidió dictar solo en la jornada nocturna desde febrero."},
        {"43512876", 2, "ADMIN", DateTime::fromParts(2026, 1, 20, 8, 30, 0),
         "Aprobado por la decanatura a partir del 2 de febrero."},
        {"", 1, "ADMIN", DateTime::fromParts(2026, 1, 19, 7, 45, 0),
         "Los horarios del primer semestre se cierran el 30 de enero."},
    };
    for (const Row& r : rows)
        out.insert("GN_NOTAS", {{"COD_EMPR", 1},
                                {"NOM_FORM", "FrmDiZoduv"},
                                {"LLA_REGI", r.key},
                                {"NUM_NOTA", r.number},
                                {"COD_USUA", r.user},
                                {"FEC_NOTA", Value(r.written)},
                                {"TXT_NOTA", r.text}});
}

}  // namespace zd::server::demo
