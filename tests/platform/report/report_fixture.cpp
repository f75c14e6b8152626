/*
 * Builds the master-detail report the tests share and the helpers that read its prepared pages.
 * Moving in Teachers fires a handler that reloads Classes with the current teacher's subjects, so
 * the engine only has to walk the masters to find the right details. The handler and the value
 * callback capture this, so a SmallReport must stay where it was built. The engine is created at
 * its first use and then kept.
 */
#include "report_fixture.h"

namespace zd::report::testing {
namespace {

db::FieldDef column(const char* name, DataType type, int size = 0) {
    db::FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    return def;
}

// Both datasets share this shape of a code and a text; the caller must name the second column
// after its own field before loading the rows.
server::ResultSet rowsOf(std::vector<std::vector<Value>> rows) {
    server::ResultSet result;
    result.columns = {{"COD", DataType::Integer, 0}, {"", DataType::String, 30}};
    result.rows = std::move(rows);
    return result;
}

}  // namespace

TextObject textAt(RectMm rect, std::string text) {
    TextObject object;
    object.rect = rect;
    object.text = std::move(text);
    return object;
}

SmallReport::SmallReport(std::vector<std::pair<int, std::string>> teacherRows,
                         std::map<int, std::vector<std::string>> classes)
    : classRows_(std::move(classes)) {
    teachers.addField(column("COD", DataType::Integer));
    teachers.addField(column("NAME", DataType::String, 30));
    // Plain "classes" would be the constructor's parameter, already moved into classRows_, so the
    // member needs this->.
    this->classes.addField(column("COD", DataType::Integer));
    this->classes.addField(column("SUBJECT", DataType::String, 30));
    std::vector<std::vector<Value>> rows;
    for (const auto& [code, name] : teacherRows) rows.push_back({code, name});
    server::ResultSet teacherSet = rowsOf(rows);
    teacherSet.columns[1].name = "NAME";
    teachers.setLocalData(teacherSet);
    teachers.afterScroll = [this](db::DataSet& master) {
        const int code = static_cast<int>(master.fieldValue("COD").asInteger());
        std::vector<std::vector<Value>> rows;
        // Indexing adds an empty list for a teacher without classes, so the loop adds no rows and
        // Classes opens empty instead of keeping the previous teacher's.
        for (const std::string& subject : classRows_[code]) rows.push_back({code, subject});
        server::ResultSet lines = rowsOf(rows);
        lines.columns[1].name = "SUBJECT";
        // The dataset is closed while its rows are replaced and opened again after, so it is
        // active whenever the engine reads it.
        this->classes.close();
        this->classes.setLocalData(lines);
        this->classes.open();
    };

    definition.name = "Prueba";
    Band& header = definition.addBand("PageHeader1", BandKind::PageHeader, 20);
    header.addText(textAt({0, 0, 50, 5}, "Página [PAGE#]"));
    Band& master = definition.addBand("MasterData1", BandKind::MasterData, 10);
    master.dataSet = "Teachers";
    master.framed = true;
    master.addText(textAt({0, 0, 100, 5}, "[Teachers.\"COD\"] [Teachers.\"NAME\"] [gStTitle]"));
    Band& detail = definition.addBand("DetailData1", BandKind::DetailData, 8);
    detail.dataSet = "Classes";
    detail.addText(textAt({0, 0, 100, 5}, "- [Classes.\"SUBJECT\"]"));
    Band& summary = definition.addBand("ReportSummary1", BandKind::Summary, 10);
    // COUNT takes the name of a band, not of a dataset.
    summary.addText(textAt({0, 0, 100, 5}, "Total: [COUNT(MasterData1)]"));
    Band& footer = definition.addBand("PageFooter1", BandKind::PageFooter, 5);
    footer.addText(textAt({0, 0, 100, 4}, "Pie [PAGE#]"));
    // Opened last, with fields, rows and afterScroll in place, so no move can happen without
    // Classes following it.
    teachers.open();
}

// One engine serves all calls, so a clock or text measure set through engine() is still there when
// prepare() runs. It holds pointers to both datasets; as the last member declared, it is destroyed
// before them.
ReportEngine& SmallReport::engine() {
    if (!engine_) {
        engine_ = std::make_unique<ReportEngine>(
            definition,
            std::map<std::string, db::DataSet*>{{"Teachers", &teachers}, {"Classes", &classes}},
            [this](const std::string& name, Value& value) {
                // An unknown name leaves value as it came, which the engine prints as empty.
                if (const auto found = variables.find(name); found != variables.end())
                    value = found->second;
            });
    }
    return *engine_;
}

// Texts come in item order, with pictures and frames skipped. A page index out of range, negative
// ones included, throws std::out_of_range.
std::vector<std::string> pageTexts(const PreparedReport& report, int index) {
    std::vector<std::string> texts;
    for (const PreparedItem& item : report.pages.at(static_cast<std::size_t>(index)).items)
        if (item.kind == PreparedItem::Kind::Text) texts.push_back(item.text);
    return texts;
}

bool printsText(const PreparedReport& report, const std::string& text) {
    for (int page = 0; page < static_cast<int>(report.pages.size()); ++page)
        for (const std::string& printed : pageTexts(report, page))
            if (printed == text) return true;
    return false;
}

}  // namespace zd::report::testing
