// The schedule line record: its layout, query, opening order, new-line defaults, edit stamp,
// calculated names and the texts of hours, day of the week and record state.
#include <gtest/gtest.h>

#include "lines_fixture.h"
#include "platform/core/text.h"

namespace zd::test {
namespace {

// One expected field. A size of 0 means the width is not compared, and kind needs giving only for
// calculated fields.
struct FieldRow {
    const char* name;
    DataType type;
    int size;
    const char* label;  // "" for a hidden field
    db::FieldKind kind = db::FieldKind::Data;
};

// Compares by position, so a field that is moved fails just as one that is renamed or retyped.
TEST_F(LinesTest, FieldsComeInTheirOrderWithTypesWidthsLabelsAndHiddenFlags) {
    using enum DataType;
    const db::FieldKind calc = db::FieldKind::Calculated;
    const std::vector<FieldRow> expected = {
        {"ACT_USUA", FixedString, 8, ""},
        {"ACT_HORA", DateTime, 0, ""},
        {"ACT_ESTA", FixedString, 1, ""},
        {"COD_EMPR", SmallInt, 0, ""},
        {"COD_EMPL", Float, 0, ""},
        {"NRO_CONT", FixedString, 12, ""},
        {"COD_ASIG", FixedString, 15, "Asignatura"},
        {"HIN_DIUR", DateTime, 0, "Hora Inicio Diurna"},
        {"HFI_DIUR", DateTime, 0, "Hora Final Diurna"},
        {"INT_DIUR", SmallInt, 0, "Intensidad Diurna"},
        {"HIN_NOCT", DateTime, 0, "Hora Inicio Nocturna"},
        {"HFI_NOCT", DateTime, 0, "Hora Final Nocturna"},
        {"INT_NOCT", SmallInt, 0, "Intensidad Nocturna"},
        {"COD_GRUP", FixedString, 15, "Grupo"},
        {"HOR_EXAM", SmallInt, 0, "Horas Examen"},
        {"COD_COHE", SmallInt, 0, "Concepto Hora Examen"},
        {"COD_CCOS", SmallInt, 0, "Centro de Costo"},
        {"COD_COGN", SmallInt, 0, "Concepto a Generar Novedades"},
        {"DIA_SEMA", FixedString, 1, "Día Semana"},
        {"DtfNmbAsignatura", String, 50, "Nombre Asignatura", calc},
        {"DtfNombConHoraExa", String, 40, "Nombre Concepto Hora Examen", calc},
        {"DtfNmbCCosto", String, 90, "Nombre Centro de Costo", calc},
        {"DtfNmbConGeNov", String, 40, "Nombre Concepto a Generar Novedades", calc},
        {"HOR_CONT", SmallInt, 0, "Horas Contratadas"},
        {"NIV_ASIG", FixedString, 1, "Tipo Hora"},
        {"PRO_ACAD", FixedString, 90, "Tipo Asignatura"},
        {"NUM_SEME", FixedString, 4, "Semestre"},
        {"COD_SUBG", FixedString, 2, "SubGrupo"},
        {"NUM_CICL", FixedString, 12, "Ciclo"},
        {"NOM_MPIO", FixedString, 30, "Ciudad"},
        {"FEC_INIC", DateTime, 0, "Fecha Inicial"},
        {"FEC_FINA", DateTime, 0, "Fecha Final"},
        {"NOM_JORN", FixedString, 12, "Jornada"},
        {"PER_ACAD", FixedString, 6, "Período Académico"},
        {"HOR_SALD", SmallInt, 0, "Horas Saldo"},
        {"UNI_ACAD", FixedString, 50, "Unidad Académica"},
        {"COD_FRAN", FixedString, 10, "Estado Registro"},
        {"ACT_IVID", FixedString, 50, "Actividad"},
        {"POR_CENT", Float, 0, "Porcentaje"},
        {"FEC_CARG", DateTime, 0, "Fecha Inicio Carga"},
    };
    // Stops the test on a different count, since the loop indexes expected by the field's
    // position.
    ASSERT_EQ(lines().fieldCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < lines().fieldCount(); ++i) {
        const db::Field& field = lines().field(i);
        const FieldRow& row = expected[static_cast<std::size_t>(i)];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(field.name(), row.name);
        EXPECT_EQ(field.dataType(), row.type);
        if (row.size > 0) {
            EXPECT_EQ(field.size(), row.size);
        }
        EXPECT_EQ(field.kind(), row.kind);
        // The empty label doubles as the hidden flag; the label of a hidden field is not compared.
        const bool hidden = std::string(row.label).empty();
        EXPECT_EQ(field.visible(), !hidden);
        if (!hidden) {
            EXPECT_EQ(field.displayLabel(), row.label);
        }
        // No field is marked required, not even the company, teacher and contract that the query
        // selects by.
        EXPECT_FALSE(field.required());
    }
}

// The text is compared character by character, with its CR LF line ends and the one after the last
// condition. It has no ORDER BY: the order of the lines comes from the index fields checked in the
// next test. No header is opened, so this is the set as the module configures it.
TEST_F(LinesTest, QueryTextProviderAndParametersAreTheLineSetOfOneContract) {
    EXPECT_EQ(lines().providerName, "DtsPNmDdhod");
    EXPECT_EQ(
        lines().commandText(),
        "SELECT *\r\nFROM NM_DDHOD\r\nWHERE COD_EMPR = :COD_EMPR\r\nAND COD_EMPL = :COD_EMPL\r\n"
        "AND NRO_CONT = :NRO_CONT\r\n");
    // The count is asserted first because the checks below index the parameters.
    ASSERT_EQ(lines().params().count(), 3);
    EXPECT_EQ(lines().params()[0].name(), "COD_EMPR");
    EXPECT_EQ(lines().params()[0].dataType(), DataType::SmallInt);
    EXPECT_EQ(lines().params()[1].name(), "COD_EMPL");
    EXPECT_EQ(lines().params()[1].dataType(), DataType::Float);
    EXPECT_EQ(lines().params()[2].name(), "NRO_CONT");
    EXPECT_EQ(lines().params()[2].dataType(), DataType::FixedString);
}

TEST_F(LinesTest, LinesOpenBySubjectCycleGroupSubgroupFirstDateLastDateAndDay) {
    // Inserted out of order; each row differs from the one before it in one sort key.
    struct Row {
        const char *subject, *cycle, *group, *subgroup;
        int firstDay, lastDay;
        const char* day;
    };
    // The later keys are chosen to pull against the earlier ones. Subgroup B has the earliest
    // dates and day "1" but must come last, because the subgroup is compared before them; first
    // day 5 with day "7" must precede first day 10 with day "6".
    const std::vector<Row> stored = {
        {"MAT101", "2024-1", "G1", "A", 10, 20, "5"}, {"FIS101", "2024-1", "G1", "A", 10, 20, "1"},
        {"MAT101", "2024-1", "G1", "A", 10, 20, "2"}, {"MAT101", "2024-1", "G1", "A", 5, 20, "7"},
        {"MAT101", "2024-1", "G1", "B", 1, 1, "1"},   {"MAT101", "2024-1", "G1", "A", 10, 15, "6"},
        {"MAT101", "2023-2", "G9", "Z", 1, 1, "1"},   {"MAT101", "2024-1", "G0", "Z", 1, 1, "1"},
    };
    // First dates fall in February and last dates in March, so a line such as 1, 1 still ends
    // after it starts.
    for (const Row& r : stored)
        exec(
            "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, NUM_CICL, COD_GRUP,"
            " COD_SUBG, FEC_INIC, FEC_FINA, DIA_SEMA) VALUES (1, :T, '7', :S, :Y, :G, :B, :I, :F, "
            ":D)",
            {{"T", DataType::Float, kTeacher},
             {"S", DataType::FixedString, r.subject},
             {"Y", DataType::FixedString, r.cycle},
             {"G", DataType::FixedString, r.group},
             {"B", DataType::FixedString, r.subgroup},
             {"I", DataType::DateTime, date(2024, 2, r.firstDay)},
             {"F", DataType::DateTime, date(2024, 3, r.lastDay)},
             {"D", DataType::FixedString, r.day}});
    // Opened only after the inserts, so that the lines are read with all the rows in place.
    openHeader(kTeacher, "7");
    EXPECT_EQ(lines().indexFieldNames(),
              "COD_ASIG;NUM_CICL;COD_GRUP;COD_SUBG;FEC_INIC;FEC_FINA;DIA_SEMA");

    std::vector<std::string> order;
    // Joins the seven sort keys of each line into one text, so a wrong order shows as a plain
    // difference of lists. The fixed-width columns are trimmed of padding; the dates are cut to
    // their day, which is enough as each column keeps to one month.
    for (lines().first(); !lines().eof(); lines().next())
        order.push_back(trim(lines().fieldByName("COD_ASIG").asString()) + " " +
                        trim(lines().fieldByName("NUM_CICL").asString()) + " " +
                        trim(lines().fieldByName("COD_GRUP").asString()) + " " +
                        trim(lines().fieldByName("COD_SUBG").asString()) + " " +
                        std::to_string(lines().fieldByName("FEC_INIC").asDateTime().parts().day) +
                        " " +
                        std::to_string(lines().fieldByName("FEC_FINA").asDateTime().parts().day) +
                        " " + lines().fieldByName("DIA_SEMA").asString());
    EXPECT_EQ(order,
              (std::vector<std::string>{"FIS101 2024-1 G1 A 10 20 1", "MAT101 2023-2 G9 Z 1 1 1",
                                        "MAT101 2024-1 G0 Z 1 1 1", "MAT101 2024-1 G1 A 5 20 7",
                                        "MAT101 2024-1 G1 A 10 15 6", "MAT101 2024-1 G1 A 10 20 2",
                                        "MAT101 2024-1 G1 A 10 20 5", "MAT101 2024-1 G1 B 1 1 1"}));
}

// The new line must be filled by append alone, with exactly one request for the server's time.
TEST_F(LinesTest, NewLineTakesTheHeaderContractAndTheServerClock) {
    openHeader(kTeacher, "7");
    // Read after the header is open, so that requests made by opening are not counted.
    const int clockCalls = counting.countOf("BuscarFechaServidor");
    // The two local readings enclose the append, and the stamp must fall between them, give or
    // take a second.
    const DateTime before = DateTime::now();
    lines().append();
    const DateTime after = DateTime::now();

    EXPECT_EQ(counting.countOf("BuscarFechaServidor"), clockCalls + 1);
    const DateTime stamped = lines().fieldByName("ACT_HORA").asDateTime();
    // Dates count in days, so 1.0 / 86400 is one second. A local reading of 10:00:05.8 and a
    // server time of 10:00:05 differ by 0.8 seconds and still pass.
    EXPECT_GE(stamped.days, before.days - 1.0 / 86400);  // the server clock has whole seconds
    EXPECT_LE(stamped.days, after.days + 1.0 / 86400);
    EXPECT_EQ(lines().fieldValue("COD_EMPR"), Value(1));
    EXPECT_EQ(lines().fieldByName("ACT_USUA").asString(), "PRUEBA");
    EXPECT_EQ(lines().fieldValue("COD_EMPL"), Value(kTeacher));
    EXPECT_EQ(trim(lines().fieldByName("NRO_CONT").asString()), "7");
    EXPECT_EQ(lines().fieldValue("INT_DIUR"), Value(0));
    EXPECT_EQ(lines().fieldValue("INT_NOCT"), Value(0));
    EXPECT_EQ(lines().fieldByName("ACT_ESTA").asString(), "A");
    EXPECT_EQ(lines().fieldValue("POR_CENT"), Value(100.0));
    // These fields must stay null rather than get a zero or blank default.
    for (const char* empty : {"DIA_SEMA", "COD_ASIG", "HIN_DIUR", "HFI_DIUR", "HIN_NOCT",
                              "HFI_NOCT", "COD_FRAN", "FEC_FINA", "HOR_CONT"})
        EXPECT_TRUE(lines().fieldByName(empty).isNull()) << empty;
    // The defaults must not count as changes typed by the user.
    EXPECT_FALSE(lines().modified());
}

// Entering edit mode must restamp the line at once, before any field is changed, and the stamps
// must then be saved with it.
TEST_F(LinesTest, EditingAStoredLineStampsUserServerTimeAndChangeState) {
    insertLine(kTeacher, "7", 2, 0);
    // Another user, state "A" and an old time are stored, so a stamp that was not renewed fails
    // its check. No WHERE is needed, as this is the only line.
    exec("UPDATE NM_DDHOD SET ACT_USUA = 'OTRO', ACT_ESTA = 'A', ACT_HORA = :H",
         {{"H", DataType::DateTime, DateTime(1)}});
    openHeader(kTeacher, "7");
    const int clockCalls = counting.countOf("BuscarFechaServidor");
    const DateTime before = DateTime::now();
    lines().edit();

    EXPECT_EQ(counting.countOf("BuscarFechaServidor"), clockCalls + 1);
    EXPECT_EQ(lines().fieldByName("ACT_USUA").asString(), "PRUEBA");
    // An edited line is marked "M", where a new one is marked "A".
    EXPECT_EQ(lines().fieldByName("ACT_ESTA").asString(), "M");
    EXPECT_GE(lines().fieldByName("ACT_HORA").asDateTime().days, before.days - 1.0 / 86400);
    lines().post();
    // Joins state and user so one query checks both: "M" followed by "PRUEBA". The trim removes
    // the padding of the eight-character user column.
    EXPECT_EQ(trim(scalar("SELECT ACT_ESTA || ACT_USUA FROM NM_DDHOD").asString()), "MPRUEBA");
}

// One line has all four codes; the other has a subject missing from NM_DASIG and no other codes.
// Concepts 5 and 7 both come from NM_CONCE, so the two concept names must not be mixed up.
TEST_F(LinesTest, CalculatedNamesComeFromTheCompanyTablesAndAnEmptyCodeSendsNoQuery) {
    exec(
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, COD_COHE, COD_CCOS, "
        "COD_COGN)"
        " VALUES (1, :T, '7', 'MAT101', 5, 10, 7), (1, :T, '7', 'QUI999', NULL, NULL, NULL)",
        {{"T", DataType::Float, kTeacher}});
    openHeader(kTeacher, "7");
    // A stored line whose subject is unknown shows no name.
    lines().forRow(1, [&] { EXPECT_TRUE(lines().fieldByName("DtfNmbAsignatura").isNull()); });
    // The QUI999 line sorts second and was visited by forRow(1); these checks rely on the MAT101
    // line being the current one again.
    EXPECT_EQ(trim(lines().fieldByName("DtfNmbAsignatura").asString()), "Cálculo diferencial");
    EXPECT_EQ(trim(lines().fieldByName("DtfNombConHoraExa").asString()), "Horas de examen");
    EXPECT_EQ(trim(lines().fieldByName("DtfNmbCCosto").asString()), "Sede Norte");
    EXPECT_EQ(trim(lines().fieldByName("DtfNmbConGeNov").asString()), "Horas cátedra");

    // Emptied codes send no query and clear names.
    lines().edit();
    // The name must clear as soon as the code is emptied, without posting the line.
    lines().setFieldValue("COD_ASIG", Value());
    EXPECT_TRUE(lines().fieldByName("DtfNmbAsignatura").isNull());
    lines().setFieldValue("COD_COHE", Value());
    lines().setFieldValue("COD_COGN", Value());
    // The counts are taken once both concept codes are empty, so only the clearing of COD_CCOS is
    // measured. By then no cost centre or concept code is left to look up, and a query to either
    // provider would have been sent for an empty code.
    const int costQueries = counting.countOf("DtsPGnCcost");
    const int conceptQueries = counting.countOf("DtsPNmConce");
    lines().setFieldValue("COD_CCOS", Value());
    EXPECT_EQ(counting.countOf("DtsPGnCcost"), costQueries);
    EXPECT_EQ(counting.countOf("DtsPNmConce"), conceptQueries);
    EXPECT_TRUE(lines().fieldByName("DtfNmbCCosto").isNull());
    EXPECT_TRUE(lines().fieldByName("DtfNombConHoraExa").isNull());
    EXPECT_TRUE(lines().fieldByName("DtfNmbConGeNov").isNull());
}

// Display and edit texts must agree, both for hours typed into a new line and for hours read from
// a stored one.
TEST_F(LinesTest, HourTextsShowTheLongTimeAndNothingForZeroOrEmpty) {
    openHeader(kTeacher, "7");
    lines().append();
    // Single-digit parts show the zero padding, 07:05:09, and the hours after noon below show the
    // 24-hour form.
    lines().setFieldValue("HIN_DIUR", time(7, 5, 9));
    lines().setFieldValue("HFI_DIUR", time(12, 30));
    lines().setFieldValue("HIN_NOCT", time(18, 0));
    lines().setFieldValue("HFI_NOCT", time(21, 45, 30));
    const std::vector<std::pair<const char*, const char*>> shown = {{"HIN_DIUR", "07:05:09"},
                                                                    {"HFI_DIUR", "12:30:00"},
                                                                    {"HIN_NOCT", "18:00:00"},
                                                                    {"HFI_NOCT", "21:45:30"}};
    for (const auto& [name, text] : shown) {
        EXPECT_EQ(lines().fieldByName(name).displayText(), text) << name;
        EXPECT_EQ(lines().fieldByName(name).editText(), text) << name;
    }
    // Drops the typed line, so that only the one inserted next is read back.
    lines().cancel();

    // 00:00:00 (a zero value) and no value at all both show nothing.
    exec(
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, HIN_DIUR, HFI_DIUR) VALUES (1, :T, "
        "'7', :Z, :Z)",
        {{"T", DataType::Float, kTeacher}, {"Z", DataType::DateTime, DateTime()}});
    // Reopening brings in the row written by SQL, which the open set does not hold.
    lines().close();
    lines().open();
    // The day fields were stored as zero and the night fields left null, so the one loop covers
    // both cases.
    for (const char* name : {"HIN_DIUR", "HFI_DIUR", "HIN_NOCT", "HFI_NOCT"}) {
        EXPECT_EQ(lines().fieldByName(name).displayText(), "") << name;
        EXPECT_EQ(lines().fieldByName(name).editText(), "") << name;
    }
}

// Each line carries its own expected text in COD_GRUP, so the check does not depend on the order
// in which the lines open; that order itself uses COD_GRUP.
TEST_F(LinesTest, DayTextNamesTheSevenCodesAndNothingElse) {
    // "0" and "8" lie just outside the valid codes, "L" is a letter, and the last case has no code
    // at all.
    const std::vector<std::pair<Value, std::string>> cases = {
        {"1", "Lunes"},   {"2", "Martes"}, {"3", "Miercoles"}, {"4", "Jueves"},
        {"5", "Viernes"}, {"6", "Sabado"}, {"7", "Domingo"},   {"0", ""},
        {"8", ""},        {"L", ""},       {Value(), ""}};
    // The group is the name, a bar and the code: "Lunes|1" for Monday and "|8" for an unknown
    // code. The longest, "Miercoles|3", has 11 characters and fits the 15 of the column.
    for (const auto& [code, name] : cases)
        exec(
            "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, DIA_SEMA, COD_GRUP) VALUES (1, "
            ":T, '7', :D, :G)",
            {{"T", DataType::Float, kTeacher},
             {"D", DataType::FixedString, code},
             {"G", DataType::FixedString, name + "|" + code.asString()}});
    openHeader(kTeacher, "7");
    // Without this, a line missing from the set would go unnoticed, as the loop checks only the
    // lines it finds.
    ASSERT_EQ(lines().recordCount(), static_cast<int>(cases.size()));
    for (lines().first(); !lines().eof(); lines().next()) {
        const std::string expected = trim(lines().fieldByName("COD_GRUP").asString());
        // Takes what stands before the bar: "Lunes|1" gives "Lunes", and "|8" gives an empty text.
        const std::string name = expected.substr(0, expected.find('|'));
        EXPECT_EQ(lines().fieldByName("DIA_SEMA").displayText(), name) << expected;
        EXPECT_EQ(lines().fieldByName("DIA_SEMA").editText(), name) << expected;
    }
}

// The codes are case-sensitive here: "a" shows nothing, although typed texts are accepted in
// either case by the next test.
TEST_F(LinesTest, StateTextShowsActiveAndInactiveAndNothingForOtherCodes) {
    const std::vector<std::pair<Value, std::string>> cases = {
        {"A", "A - Activo"}, {"I", "I - Inactivo"}, {"X", ""}, {"a", ""}, {Value(), ""}};
    // The bar marks the end of the expected text and keeps the group from being empty when no text
    // is expected. "I - Inactivo|" takes 13 of the 15 characters.
    for (const auto& [code, text] : cases)
        exec(
            "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_FRAN, COD_GRUP) VALUES (1, "
            ":T, '7', :F, :G)",
            {{"T", DataType::Float, kTeacher},
             {"F", DataType::FixedString, code},
             {"G", DataType::FixedString, text + "|"}});
    openHeader(kTeacher, "7");
    for (lines().first(); !lines().eof(); lines().next()) {
        const std::string group = trim(lines().fieldByName("COD_GRUP").asString());
        // Cuts off the bar: "A - Activo|" leaves "A - Activo" and "|" leaves nothing. On an empty
        // group, size() - 1 would wrap around.
        EXPECT_EQ(lines().fieldByName("COD_FRAN").displayText(), group.substr(0, group.size() - 1));
    }
}

// Entry works by whole text: surrounding blanks, tabs and line ends are dropped and case is
// ignored, but a bare code, a bare word or a longer text leaves the stored value alone.
TEST_F(LinesTest, StateEntryStoresOnlyTheFullTextsInAnyCaseAndIgnoresTheRest) {
    openHeader(kTeacher, "7");
    // A new line gives a record in which the field can be set; it is never posted.
    lines().append();
    db::Field& state = lines().fieldByName("COD_FRAN");
    // Ignored entries are tried on both null and filled fields, so a rejected text can neither set
    // a value nor clear one. The empty text is among them: it does not erase "A".
    const std::vector<std::tuple<Value, std::string, Value>> cases = {
        // stored before, entered text, stored after
        {Value(), "  a - activo ", "A"},
        {"A", "\ti - INACTIVO\r\n", "I"},
        {"I", "Activo", "I"},
        {"I", "A", "I"},
        {Value(), "A", Value()},
        {"A", "I - Inactivo - ya no", "A"},
        {"A", "", "A"},
    };
    for (const auto& [before, entered, after] : cases) {
        // Sets the starting value directly, so no case depends on the result of the one before.
        state.setValue(before);
        state.setText(entered);
        // A null is compared as a null, because turning it into text would hide the difference
        // from an empty string. Other values are trimmed, as the column is ten characters wide and
        // may be padded.
        EXPECT_EQ(state.value().isNull() ? Value() : Value(trim(state.asString())), after)
            << "'" << entered << "'";
    }
    // Rejected texts are dropped silently; no dialog may appear for any of the cases.
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace zd::test
