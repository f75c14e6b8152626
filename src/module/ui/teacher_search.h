#pragma once
// Finding schedule headers (NM_DHODO) by their teacher: the teacher's names live in
// BI_EMPLE, so they are linked fields of the header's query-by-example.
//   "DtfNmbDocente" (Nombres), "DtfApeDocente" (Apellidos): one column each;
//   "DOCENTE": the names, both together ("ANA MARÍA GÓMEZ RESTREPO") and the identification.
// A teacher matches within the header's own company. Texts compare without regard to case
// or accents when the component has SQLUpperCase (the header's has).
#include <string>

#include "suite/services/qbe.h"

namespace zd::module::ui {

void addTeacherSearchFields(suite::TZSDBQbe& qbe);

// The criterion of the search box: the headers whose teacher's names or identification
// contain `text`.
suite::TZSDBQbe::Criterion teacherContaining(const std::string& text);

}  // namespace zd::module::ui
