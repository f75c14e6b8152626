#pragma once
// The clerk's flows zdshots walks through, each pictured with the screen around the frame at
// its telling moments (the boxes and lists over the form) and left as it began: the header
// browsed, nothing pending. They start on a header with several lines, the record view shown.
namespace zdshots {

struct Scene;

void pickListOpen(const Scene& s);            // Alt+Down on a new line's Tipo Hora, F4 on Día
void timeTyped(const Scene& s);               // the time dialog with "10:00" typed
void refusedAfterTab(const Scene& s);         // ZZZ9 in Cargo, then Tab, then Escape
void clashQuestion(const Scene& s);           // a new line over another one of the teacher
void copySchedule(const Scene& s);            // "Copiar horario"
void syncHistory(const Scene& s);             // "Sincronizaciones", both pages
void headerDeleteQuestion(const Scene& s);    // the header navigator's delete, answered No
void closingWithPendingEdit(const Scene& s);  // a new category typed, then Ctrl+Q
// "Exportar CSV" with its scope question and file box, the schedule's one line deleted (its
// question), "Importar CSV" of a sheet with a bad row (nothing imported) and of the exported
// one.
void csvRoundTrip(const Scene& s);
void excelExport(const Scene& s);  // "Exportar a Excel": the scope, the file box

}  // namespace zdshots
