#include "module/lines/lines_csv.h"

#include <algorithm>
#include <map>
#include <set>

#include "module/data/data_module_core.h"
#include "module/data/schedule_vocabulary.h"
#include "module/lines/line_rules.h"
#include "platform/core/conversion_messages.h"
#include "platform/core/csv.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::module {
namespace {

constexpr char kSeparator = ';';

bool isHourField(const std::string& name) {
    static const std::set<std::string> hours = {"HIN_DIUR", "HFI_DIUR", "HIN_NOCT", "HFI_NOCT"};
    return hours.count(name) > 0;
}

// What the checks compute from other fields; a sheet's value for them is read over.
bool isComputed(const db::Field& field) {
    return field.kind() != db::FieldKind::Data || field.name() == "INT_DIUR" ||
           field.name() == "INT_NOCT";
}

std::string cellText(const db::Field& field) {
    const Value value = field.value();
    if (value.isNull()) return {};
    if (field.dataType() == DataType::DateTime) {
        if (value.asDateTime().isZero() && isHourField(field.name())) return {};
        return formatDateTime(isHourField(field.name()) ? "HH:mm" : "dd/MM/yyyy",
                              value.asDateTime());
    }
    if (field.dataType() == DataType::Float) {
        std::string text = floatToText(value.asFloat());
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    }
    if (field.onGetText) return trimRight(field.displayText());
    return trimRight(value.asString());
}

// dd/MM/yyyy (day and month of one or two digits) or HH:mm; nullopt when it is not.
std::optional<std::vector<int>> numbersOf(const std::string& text, char between, int count) {
    std::vector<int> numbers;
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        std::size_t end = pos;
        while (end < text.size() && end - pos < 4 && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == pos) return std::nullopt;
        numbers.push_back(std::stoi(text.substr(pos, end - pos)));
        pos = end;
        if (i + 1 < count) {
            if (pos >= text.size() || text[pos] != between) return std::nullopt;
            ++pos;
        }
    }
    if (pos != text.size()) return std::nullopt;
    return numbers;
}

DateTime sheetDate(const std::string& text) {
    const auto n = numbersOf(text, '/', 3);
    if (n && (*n)[2] >= 1000) {
        try {
            return DateTime::fromDate((*n)[2], (*n)[1], (*n)[0]);
        } catch (const Error&) {}
    }
    throw Error(messages::notDate(text));
}

DateTime sheetHour(const std::string& text) {
    const auto n = numbersOf(text, ':', 2);
    if (n && (*n)[0] <= 23 && (*n)[1] <= 59) return DateTime::fromTime((*n)[0], (*n)[1], 0);
    throw Error(messages::notTime(text));
}

// The day as its name ("Lunes", any case) or its digit; any other text goes to the check.
std::string dayCode(const std::string& text) {
    for (int day = 1; day <= 7; ++day)
        if (upperCase(text) == upperCase(dayName(day))) return std::to_string(day);
    return text;
}

// How a sheet's cell is entered into its field: as typing would, with the sheet's own
// date, hour and decimal forms.
std::function<void(db::Field&)> entry(const std::string& text) {
    return [text](db::Field& field) {
        if (field.dataType() == DataType::DateTime) {
            field.setValue(isHourField(field.name()) ? sheetHour(text) : sheetDate(text));
        } else if (field.dataType() == DataType::Float) {
            std::string typed = text;
            std::replace(typed.begin(), typed.end(), ',', formatSettings().decimalSeparator);
            field.setText(typed);
        } else if (field.name() == "DIA_SEMA") {
            field.setText(dayCode(text));
        } else {
            field.setText(text);
        }
    };
}

// Writes the current header's lines, in the order the set holds them.
void appendLines(db::ClientDataSet& lines, const std::vector<const db::Field*>& fields,
                 std::string& out) {
    for (int row = 0; row < lines.recordCount(); ++row) {
        lines.forRow(row, [&] {
            CsvRecord record;
            for (const db::Field* field : fields) record.push_back(cellText(*field));
            out += csvLine(record, kSeparator);
        });
    }
}

}  // namespace

std::string exportLinesCsv(DataModuleCore& dm, const std::vector<std::string>& fieldNames,
                           bool allHeaders) {
    db::ClientDataSet& header = dm.QryDiZoduv;
    db::ClientDataSet& lines = dm.QryNmDdhod;
    std::vector<const db::Field*> fields;
    CsvRecord heading;
    for (const std::string& name : fieldNames) {
        fields.push_back(&lines.fieldByName(name));
        heading.push_back(fields.back()->displayLabel());
    }
    std::string out(kUtf8Bom);
    out += csvLine(heading, kSeparator);
    if (!allHeaders) {
        if (lines.active()) appendLines(lines, fields, out);
        return out;
    }
    if (header.state() != db::DataSetState::Browse ||
        (lines.active() && lines.state() != db::DataSetState::Browse))
        throw Error("Guarde o cancele el horario antes de exportar los de toda la empresa.");
    const db::Bookmark current = header.bookmark();
    try {
        for (header.first(); !header.eof(); header.next()) appendLines(lines, fields, out);
    } catch (...) {
        header.gotoBookmark(current);
        throw;
    }
    header.gotoBookmark(current);
    return out;
}

BatchOutcome importLinesCsv(LineRules& dm, std::string_view text,
                            const std::vector<std::string>& fieldNames) {
    BatchOutcome refused;
    std::vector<CsvRecord> records;
    try {
        records = parseCsv(text, kSeparator);
    } catch (const CsvError& e) {
        refused.refusals.push_back({e.record(), std::to_string(e.field()), e.reason()});
        return refused;
    }
    if (records.empty()) {
        refused.refusals.push_back({1, {}, "El archivo no tiene encabezado."});
        return refused;
    }

    // The heading: each title one of the grid's columns, at most once.
    const db::ClientDataSet& lines = dm.QryNmDdhod;
    std::map<std::string, const db::Field*> byTitle;
    for (const std::string& name : fieldNames) {
        const db::Field& field = lines.fieldByName(name);
        byTitle[upperCase(trim(field.displayLabel()))] = &field;
    }
    const CsvRecord& heading = records.front();
    std::vector<const db::Field*> columns;
    std::set<const db::Field*> seen;
    for (std::size_t c = 0; c < heading.size(); ++c) {
        std::string title = trim(heading[c]);
        const auto found = byTitle.find(upperCase(title));
        if (found == byTitle.end())
            refused.refusals.push_back({1, title, "Columna desconocida."});
        else if (!seen.insert(found->second).second)
            refused.refusals.push_back({1, title, "Columna repetida."});
        columns.push_back(found == byTitle.end() ? nullptr : found->second);
    }

    std::vector<LineDraft> drafts;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        const int row = static_cast<int>(r) + 1;
        if (std::all_of(record.begin(), record.end(),
                        [](const std::string& cell) { return trim(cell).empty(); }))
            continue;  // a blank row, as spreadsheets leave at the end
        if (record.size() != heading.size()) {
            refused.refusals.push_back({row,
                                        {},
                                        "La fila tiene " + std::to_string(record.size()) +
                                            " columnas y el encabezado " +
                                            std::to_string(heading.size()) + "."});
            continue;
        }
        LineDraft draft;
        draft.row = row;
        for (std::size_t c = 0; c < record.size(); ++c) {
            const db::Field* field = columns[c];
            const std::string cell = trim(record[c]);
            if (!field || isComputed(*field) || cell.empty()) continue;
            draft.cells.push_back({field->name(), field->displayLabel(), entry(cell)});
        }
        drafts.push_back(std::move(draft));
    }
    if (!refused.refusals.empty()) return refused;
    return saveLineBatch(dm, drafts);
}

}  // namespace zd::module
