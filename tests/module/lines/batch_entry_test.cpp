// A batch line is built without the line set, through the rules typing runs: for a table of
// drafts — good lines, each kind of refusal, edge values — a sheet of one row stores and
// refuses exactly what typing the same cells into the line set, field by field in the set's
// order, and posting the line stores and refuses: the stored line column by column, the
// header's totals, the messages with their columns, and the questions asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "lines_fixture.h"
#include "module/lines/lines_csv.h"
#include "module/lines/sheet_cell_entry.h"
#include "platform/core/sheet_csv.h"
#include "platform/db/field.h"

namespace zd::test {
namespace {

// Column titles (the line fields' labels) and the text of each cell.
using Draft = std::vector<std::pair<std::string, std::string>>;

struct Entered {
    std::vector<std::vector<Value>> stored;  // the header's lines, every column but the stamp
    Value weeklyHours, salary;               // the header's, as stored
    std::vector<std::string> refusals;       // "<column>: <message>", the line's own first
    std::vector<std::string> questions;
};

class BatchEntryTest : public LinesTest {
protected:
    void SetUp() override {
        LinesTest::SetUp();
        if (IsSkipped()) return;
        openHeader(kTeacher, "7");
        for (int i = 0; i < lines().fieldCount(); ++i) {
            const db::Field& field = lines().field(i);
            labels[field.displayLabel()] = field.name();
            // The stamp is the server's clock, read once for a batch and at each typed line.
            if (field.kind() == db::FieldKind::Data && field.name() != "ACT_HORA")
                columns += (columns.empty() ? "" : ", ") + field.name();
        }
    }

    Entered imported(const Draft& draft) {
        std::string heading, row;
        std::vector<std::string> names;
        for (const auto& [title, text] : draft) {
            heading += (heading.empty() ? "" : ";") + title;
            row += (row.empty() ? "" : ";") + text;
            names.push_back(labels.at(title));
        }
        const module::BatchOutcome outcome =
            module::importLinesCsv(*dm, heading + "\r\n" + row + "\r\n", names);
        Entered entered;
        for (const module::LineRefusal& r : outcome.refusals) {
            EXPECT_EQ(r.row, 2);
            entered.refusals.push_back(r.column + ": " + r.message);
        }
        return finish(std::move(entered));
    }

    Entered typed(const Draft& draft) {
        std::string heading, row;
        for (const auto& [title, text] : draft) {
            heading += (heading.empty() ? "" : ";") + title;
            row += (row.empty() ? "" : ";") + text;
        }
        const Sheet sheet = readCsvSheet(heading + "\r\n" + row + "\r\n");
        // Typed as the grid is filled: in the set's field order.
        std::vector<std::pair<db::Field*, const SheetCell*>> cells;
        for (std::size_t c = 0; c < draft.size(); ++c)
            if (!sheet.rows[1][c].isEmpty())
                cells.push_back(
                    {&lines().fieldByName(labels.at(draft[c].first)), &sheet.rows[1][c]});
        std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return a.first->index() < b.first->index();
        });
        Entered entered;
        lines().append();
        for (const auto& [field, cell] : cells) {
            try {
                module::FieldInput input(*field);
                module::enterSheetCell(*cell, input);
            } catch (const Error& e) {
                entered.refusals.push_back(field->displayLabel() + ": " + e.message());
            }
        }
        if (entered.refusals.empty()) {
            try {
                lines().post();
            } catch (const Error& e) {
                entered.refusals.push_back(": " + e.message());
            }
        }
        lines().cancel();
        return finish(std::move(entered));
    }

private:
    // What is stored afterwards; then the header is as it was and has no lines again.
    Entered finish(Entered entered) {
        const server::ResultSet rows = connection->open(
            "DtsPGeneral", "SELECT " + columns + " FROM NM_DDHOD WHERE COD_EMPL = :T",
            {{"T", DataType::Float, kTeacher}});
        entered.stored = rows.rows;
        entered.weeklyHours = headerColumn(kTeacher, "7", "HOR_SEMA");
        entered.salary = headerColumn(kTeacher, "7", "SUE_BASI");
        entered.questions = questions();
        dialogs.shown.clear();
        exec("DELETE FROM NM_DDHOD");
        exec("UPDATE NM_DHODO SET HOR_SEMA = 0, SUE_BASI = 0");
        header().close();
        openHeader(kTeacher, "7");
        return entered;
    }

    std::map<std::string, std::string> labels;  // field name by label
    std::string columns;
};

TEST_F(BatchEntryTest, ABatchLineIsStoredAndRefusedExactlyAsTheSameLineTyped) {
    const std::string tooLong(16, 'g');
    const std::vector<std::pair<const char*, Draft>> cases = {
        {"a day-time line with every code and list text",
         {{"Día Semana", "Lunes"},
          {"Asignatura", "MAT101"},
          {"Hora Inicio Diurna", "07:00"},
          {"Hora Final Diurna", "09:30"},
          {"Grupo", "G1"},
          {"Horas Examen", "2"},
          {"Concepto Hora Examen", "5"},
          {"Centro de Costo", "10"},
          {"Concepto a Generar Novedades", "7"},
          {"Tipo Hora", "1 - Pregrado"},
          {"SubGrupo", "01"},
          {"Fecha Inicial", "01/02/2024"},
          {"Fecha Final", "30/11/2024"},
          {"Estado Registro", "I - Inactivo"},
          {"Porcentaje", "37,5"},
          {"Horas Contratadas", "4"}}},
        {"a night-time line, the end before the start in the sheet",
         {{"Hora Final Nocturna", "21:15"},
          {"Día Semana", "5"},
          {"Asignatura", "FIS101"},
          {"Hora Inicio Nocturna", "18:00"}}},
        {"both ranges at their edges",
         {{"Día Semana", "Miércoles"},
          {"Hora Inicio Diurna", "06:00"},
          {"Hora Final Diurna", "18:00"},
          {"Hora Inicio Nocturna", "18:00"},
          {"Hora Final Nocturna", "23:59:59"}}},
        {"only the defaults and a group", {{"Grupo", "G9"}}},
        {"a last date past the contract's expiry (the question, answered No)",
         {{"Día Semana", "2"}, {"Fecha Final", "20/06/2025"}}},
        {"an unknown subject", {{"Asignatura", "XYZ"}}},
        {"codes of another company",
         {{"Concepto Hora Examen", "9"},
          {"Centro de Costo", "30"},
          {"Concepto a Generar Novedades", "9"}}},
        {"no day of the week", {{"Día Semana", "8"}}},
        {"a day-time end before its start",
         {{"Hora Inicio Diurna", "10:00"}, {"Hora Final Diurna", "09:00"}}},
        {"a day-time end without its start", {{"Hora Final Diurna", "09:00"}}},
        {"a day-time start at night", {{"Hora Inicio Diurna", "19:00"}}},
        {"a night-time start by day, so its end has no start",
         {{"Hora Inicio Nocturna", "17:00"}, {"Hora Final Nocturna", "20:00"}}},
        {"a night-time end equal to its start",
         {{"Hora Inicio Nocturna", "18:00"}, {"Hora Final Nocturna", "18:00"}}},
        {"a text over its width", {{"Grupo", tooLong}}},
        {"a number beyond its column", {{"Horas Examen", "40000"}}},
        {"no time", {{"Hora Inicio Diurna", "7h"}}},
        {"no date", {{"Fecha Inicial", "31/02/2024"}}},
        {"a state of no meaning", {{"Estado Registro", "Activo"}}},
    };
    for (const auto& [what, draft] : cases) {
        SCOPED_TRACE(what);
        const Entered byHand = typed(draft);
        const Entered inBatch = imported(draft);
        EXPECT_EQ(inBatch.refusals, byHand.refusals);
        EXPECT_EQ(inBatch.stored, byHand.stored);
        EXPECT_EQ(inBatch.weeklyHours, byHand.weeklyHours);
        EXPECT_EQ(inBatch.salary, byHand.salary);
        EXPECT_EQ(inBatch.questions, byHand.questions);
        EXPECT_EQ(byHand.stored.size(), byHand.refusals.empty() ? 1u : 0u);
    }
}

}  // namespace
}  // namespace zd::test
