#include "platform/core/sheet_csv.h"

#include <algorithm>

#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd {
namespace {

constexpr char kWrittenSeparator = ';';

bool startsGuarded(std::string_view text) {
    return looksLikeFormula(text) || (!text.empty() && text.front() == '\'');
}

// The general 15-digit form, "," before decimals (a stored number is always finite).
std::string numberText(double value) {
    std::string text = sqlNumber(value);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string dateTimeText(double days) {
    const DateTime value(days);
    const DateTime::Parts p = value.parts();
    const std::string clock = p.second != 0 || p.msec != 0 ? "HH:mm:ss" : "HH:mm";
    if (value.timePart() == 0) return formatDateTime("dd/MM/yyyy", value);
    if (value.datePart() == 0) return formatDateTime(clock, value);
    return formatDateTime("dd/MM/yyyy " + clock, value);
}

// The heading row's separator: ';' unless the first line has ',' and no ';' outside quotes.
char separatorOf(std::string_view text) {
    bool quoted = false, comma = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n') break;
        if (c == ';') return ';';
        if (c == ',') comma = true;
    }
    return comma ? ',' : ';';
}

SheetCell readCell(std::string value) {
    if (value.empty()) return SheetCell::empty();
    if (value.front() == '\'' && startsGuarded(std::string_view(value).substr(1)))
        value.erase(0, 1);
    return SheetCell::ofText(std::move(value));
}

}  // namespace

bool looksLikeFormula(std::string_view text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos;
}

std::string csvCellText(const SheetCell& cell) {
    switch (cell.kind) {
        case SheetCell::Kind::Empty:
            return {};
        case SheetCell::Kind::Number:
            return numberText(cell.number);
        case SheetCell::Kind::DateTime:
            return dateTimeText(cell.number);
        case SheetCell::Kind::Text:
            break;
    }
    return startsGuarded(cell.text) ? "'" + cell.text : cell.text;
}

CsvSheetWriter::CsvSheetWriter() : text_(kUtf8Bom) {}

void CsvSheetWriter::row(const SheetRow& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text_ += kWrittenSeparator;
        const std::string text = csvCellText(cells[i]);
        std::string field = csvField(text, kWrittenSeparator);
        const bool comma =
            cells[i].kind == SheetCell::Kind::Text && text.find(',') != std::string::npos;
        if (field == text && comma) field = "\"" + text + "\"";
        text_ += field;
    }
    text_ += "\r\n";
}

Sheet readCsvSheet(std::string_view text) {
    std::string_view body = text;
    if (body.substr(0, kUtf8Bom.size()) == kUtf8Bom) body.remove_prefix(kUtf8Bom.size());
    Sheet sheet;
    sheet.rows.reserve(static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n')) + 1);
    parseCsv(body, separatorOf(body), [&sheet](CsvRecord& record) {
        SheetRow row;
        row.reserve(record.size());
        for (std::string& field : record) row.push_back(readCell(std::move(field)));
        sheet.rows.push_back(std::move(row));
    });
    return sheet;
}

}  // namespace zd
