/*
 * Builds the schedule report's layout as bands of positioned texts, whose bracketed expressions
 * the engine replaces with fields, variables and counts. Most texts come from addRow, which sets a
 * label over its value. Two detail bands read the same line set, and their beforePrint hooks test
 * one flag in opposite senses, so each line appears in just one layout. The hooks find bands,
 * texts, data sets and variables by name, so a renamed one must be changed wherever it is looked
 * up, including the value callback and the engine's data set list.
 */
#include "module/report/schedule_report_definition.h"

#include <vector>

#include "platform/report/report_engine.h"

namespace zd::module {
namespace {

using report::Band;
using report::BandKind;
using report::HAlign;
using report::TextObject;

// Letter paper is 215.9 mm wide, less two margins of 10 mm. The columns of each row add up to this
// width, the last one often taking what the others leave.
constexpr double kWidth = 195.9;   // usable page width, mm
constexpr double kLineHeight = 4;  // one text row, mm
constexpr unsigned kLightGrey = 0xD9D9D9;
constexpr double kLabelPoints = 7;

// A label over its value; the value text may hold expressions.
struct Column {
    // Kept as a plain pointer, so it must outlive the row being built; the callers pass literals.
    const char* label;
    std::string value;
    double width;
    HAlign align = HAlign::Left;
    // Given to the value text, not the label, so that a hook can find it with findText; empty
    // where nothing looks it up.
    std::string name = {};
    std::string format = {};
};

enum class LabelStyle { Underlined, ShadedTitle };

// One row high by default; a caller that needs another height, such as the company name, changes
// the rectangle afterwards.
TextObject text(const std::string& content, double left, double top, double width,
                HAlign align = HAlign::Left) {
    TextObject object;
    object.rect = {left, top, width, kLineHeight};
    object.text = content;
    object.align = align;
    return object;
}

// Labels at `top`, values one row below; columns left to right from the band's left edge.
void addRow(Band& band, double top, const std::vector<Column>& columns, LabelStyle style) {
    double left = 0;
    // A row takes 8 mm: with top 10 the labels lie at 10 to 14 and the values at 14 to 18. The
    // next row must start at 18 or lower on the page.
    for (const Column& column : columns) {
        TextObject label = text(column.label, left, top, column.width);
        label.font.pointSize = kLabelPoints;
        if (style == LabelStyle::ShadedTitle) {
            label.font.bold = true;
            label.shadeRgb = kLightGrey;
        } else {
            label.font.underline = true;
        }
        band.addText(label);
        // The column's alignment applies to the value alone; labels stay at the left.
        TextObject value = text(column.value, left, top + kLineHeight, column.width, column.align);
        value.name = column.name;
        value.displayFormat = column.format;
        band.addText(value);
        left += column.width;
    }
}

// Writes the engine's field expression: QryNmDdhod and COD_GRUP give [QryNmDdhod."COD_GRUP"]. The
// data set name must be one the engine was given.
std::string field(const char* dataSet, const char* name) {
    return std::string("[") + dataSet + ".\"" + name + "\"]";
}
std::string header(const char* name) {
    return field("QryDiZoduv", name);
}
std::string line(const char* name) {
    return field("QryNmDdhod", name);
}

// Asked anew at each call, so the answer follows the line the engine is on: true for a line
// without a subgroup, which takes the short layout.
bool printDetailData(report::ReportEngine& engine) {
    return engine.variable("gBoPrintDetailData").asBool();
}

void addPageHeader(report::ReportDefinition& report) {
    Band& band = report.addBand("PageHeader1", BandKind::PageHeader, 25);
    // The logo fills the band's full height and ends at 40 mm; the titles start at 42 and end at
    // 152, clear of the stamps at 155.
    band.pictures.push_back({"PicLogo", {0, 0, 40, 25}, "QryGnEmpre", "BMP_REPO"});
    const char* titles[] = {"NIT: [QryGnEmpre.\"NIT_EMPR\"]", "NOMINA - Horario de Docentes",
                            "Definición de Horario de Docentes"};
    TextObject company = text("[QryGnEmpre.\"NOM_EMPR\"]", 42, 0, 110);
    company.rect.height = 6;
    company.font.bold = true;
    company.font.pointSize = 10;
    company.canGrow = true;
    band.addText(company);
    // The titles start under the 6 mm company name, at 6, 11 and 16, and the last ends at 20,
    // inside the 25 mm band.
    double top = 6;
    for (const char* title : titles) {
        TextObject object = text(title, 42, top, 110);
        object.font.bold = true;
        band.addText(object);
        top += 5;
    }
    const char* stamps[] = {"Página: [PAGE#]", "Fecha: [DATE]", "Hora: [TIME]"};
    top = 0;
    for (const char* stamp : stamps) {
        TextObject object = text(stamp, 155, top, kWidth - 155, HAlign::Right);
        object.font.bold = true;
        band.addText(object);
        top += 5;
    }
}

void addMasterBand(report::ReportDefinition& report) {
    // The rows at 1, 11 and 21 end at 9, 19 and 29, which leaves 2 mm above the lower frame.
    Band& band = report.addBand("MasterData1", BandKind::MasterData, 31);
    band.dataSet = "QryDiZoduv";
    band.framed = true;
    addRow(band, 1,
           {{"Identificación", header("COD_EMPL"), 40},
            {"Nombres", "[gStDocente]", 110},
            {"Nro. Contrato", header("NRO_CONT"), kWidth - 150}},
           LabelStyle::ShadedTitle);
    addRow(band, 11,
           {{"Cargo ", header("DtfNmbCargo"), 65},
            {"Clase de Nómina", header("DtfNmbClaseNomina"), 65},
            {"Centro de Costo", header("DtfNmbCCosto"), kWidth - 130}},
           LabelStyle::Underlined);
    const double seventh = kWidth / 7;
    addRow(band, 21,
           {{"Fecha Reingreso", header("FEC_REIN"), seventh, HAlign::Center},
            {"Período Académico", header("PER_ACAD"), seventh, HAlign::Center, kPeriodValue},
            {"Fecha Vencimiento", header("FEC_VENC"), seventh, HAlign::Center},
            {"Categoría", header("COD_CADO"), seventh, HAlign::Center},
            {"Horas Semanales", header("HOR_SEMA"), seventh, HAlign::Center},
            {"Sueldo Básico", header("SUE_BASI"), seventh, HAlign::Right, "", "%2.2m"},
            {"Ind. Actividad", "[gStIndActi]", seventh, HAlign::Center}},
           LabelStyle::Underlined);
    // The header's period is shown only when the current line has no subgroup, since the academic
    // layout prints a period of its own. The flag is assigned both ways because the same band
    // serves every header. The label is not touched, and the third row must keep its kPeriodValue
    // column, as the result of findText is used unchecked.
    band.beforePrint = [](Band& master, report::ReportEngine& engine) {
        master.findText(kPeriodValue)->visible = printDetailData(engine);
    };
    // A header without lines still gets one short line frame, shown by hand. The band is looked up
    // when printing, so it may be added to the definition after this one.
    band.afterPrint = [](Band&, report::ReportEngine& engine) {
        if (engine.dataSet("QryNmDdhod").isEmpty())
            engine.showBand(*engine.definition().findBand("DetailData1"));
    };
}

// The day, subject and hour ranges: the first row of both line layouts.
void addLineTimes(Band& band) {
    // Day and subject take 20 + 50 mm; the six hour columns share the other 125.9, about 20.98
    // each.
    const double hour = (kWidth - 70) / 6;
    addRow(band, 1,
           {{"Día Semana", "[gStDiaSema]", 20},
            {"Asignatura", "[gStNomAsig]", 50},
            {"Hora Inicio Diur.", line("HIN_DIUR"), hour, HAlign::Center},
            {"Hora Final Diur.", line("HFI_DIUR"), hour, HAlign::Center},
            {"Int. Diurna", line("INT_DIUR"), hour, HAlign::Center},
            {"Hora Inicio Noct.", line("HIN_NOCT"), hour, HAlign::Center},
            {"Hora Final Noct.", line("HFI_NOCT"), hour, HAlign::Center},
            {"Int. Noct.", line("INT_NOCT"), hour, HAlign::Center}},
           LabelStyle::Underlined);
}

// Code and name are two expressions in one text, with a space between them. Both line layouts use
// these constants, so a change here reaches both.
const std::string kCostCentre = line("COD_CCOS") + " " + line("DtfNmbCCosto");
const std::string kNewsConcept = line("COD_COGN") + " " + line("DtfNmbConGeNov");

void addShortLineBand(report::ReportDefinition& report) {
    // Two rows, at 1 and 10, end at 18 in a band of 19 mm.
    Band& band = report.addBand("DetailData1", BandKind::DetailData, 19);
    band.dataSet = "QryNmDdhod";
    band.framed = true;
    addLineTimes(band);
    addRow(band, 10,
           {{"Grupo", line("COD_GRUP"), 20},
            {"Horas Ex.", line("HOR_EXAM"), 20},
            {"Concepto Hora Examen", line("DtfNombConHoraExa"), 50},
            {"Centro de Costo", kCostCentre, 50},
            {"Concepto a Generar Novedad", kNewsConcept, kWidth - 140}},
           LabelStyle::Underlined);
    // Set for every line, because a line that hid the band would otherwise leave it hidden for the
    // next one.
    band.beforePrint = [](Band& self, report::ReportEngine& engine) {
        self.visible = printDetailData(engine);
    };
}

void addAcademicLineBand(report::ReportDefinition& report) {
    // Four rows, at 1, 10, 19 and 28, end at 36; the activity and percentage texts use 37 to 41 of
    // the 43 mm.
    Band& band = report.addBand("DetailData2", BandKind::DetailData, 43);
    band.dataSet = "QryNmDdhod";
    band.framed = true;
    addLineTimes(band);
    addRow(band, 10,
           {{"Grupo", line("COD_GRUP"), 20},
            {"SubGrupo", line("COD_SUBG"), 20},
            {"Semestre", line("NUM_SEME"), 20},
            {"Ciclo", line("NUM_CICL"), 20},
            {"Programa Académico", line("PRO_ACAD"), 70},
            {"Jornada", line("NOM_JORN"), kWidth - 150}},
           LabelStyle::Underlined);
    addRow(band, 19,
           {{"Horas Ex.", line("HOR_EXAM"), 20},
            {"Concepto Hora Examen", line("DtfNombConHoraExa"), 55},
            {"Concepto a Generar Novedad", kNewsConcept, 60},
            {"Centro de Costo", kCostCentre, kWidth - 135}},
           LabelStyle::Underlined);
    addRow(band, 28,
           {{"Fecha Inicial", line("FEC_INIC"), 30},
            {"Fecha Final", line("FEC_FINA"), 30},
            {"Período Académico", line("PER_ACAD"), 40},
            {"Ciudad Programa", line("NOM_MPIO"), kWidth - 100}},
           LabelStyle::Underlined);
    // Here each label stands beside its value instead of above it, so addRow does not fit and the
    // positions are given one by one.
    band.addText(text("Actividad:", 0, 37, 18));
    band.addText(text(line("ACT_IVID"), 18, 37, 120));
    band.addText(text("Porcentaje:", 140, 37, 20));
    band.addText(text(line("POR_CENT"), 160, 37, kWidth - 160));
    // The exact opposite of DetailData1's condition. The two must change together, or a line would
    // print in both layouts or in neither.
    band.beforePrint = [](Band& self, report::ReportEngine& engine) {
        self.visible = !printDetailData(engine);
    };
}

void addSummary(report::ReportDefinition& report) {
    Band& band = report.addBand("ReportSummary1", BandKind::Summary, 10);
    TextObject label = text("Número de Registros de Detalle:", 0, 3, 55);
    label.font.bold = true;
    band.addText(label);
    band.addText(text("[COUNT(MasterData1)]", 55, 3, 30));
}

void addPageFooter(report::ReportDefinition& report) {
    Band& band = report.addBand("PageFooter1", BandKind::PageFooter, 4);
    // Widths that hold each line whole at 8 points.
    band.addText(text("Usuario: [gStCodUsua]", 0, 0, 35));
    // The four footer texts take 35, 70, 55 and 35.9 mm, together the whole width; widening one
    // means narrowing another.
    band.addText(text("Suite Tarsel - Nómina y Recursos Humanos", 35, 0, 70, HAlign::Center));
    TextObject maker = text("Horario de Docentes - Desarrollo", 105, 0, 55, HAlign::Center);
    maker.font.italic = true;
    band.addText(maker);
    band.addText(text("Tarsel: [gStNomProg]", 160, 0, kWidth - 160, HAlign::Right));
}

}  // namespace

// Each call gives the caller a definition of its own. The hooks write visibility into its bands
// and texts while printing, so a shared one would carry that state from one report into the next.
std::unique_ptr<report::ReportDefinition> buildFrxRptDiZoduv() {
    auto report = std::make_unique<report::ReportDefinition>();
    report->name = "frxRptDiZoduv";
    addPageHeader(*report);
    addMasterBand(*report);
    addShortLineBand(*report);
    addAcademicLineBand(*report);
    addSummary(*report);
    addPageFooter(*report);
    return report;
}

}  // namespace zd::module
