/*
 * Turns the bytes of a workbook into a grid of typed cells. readXlsxSheet follows the package's
 * relationships to the workbook part, takes from it the first sheet's relationship id and the date
 * system, then loads the shared strings and the date flags of the cell formats, and last streams
 * the worksheet. That order matters: cells name their texts and formats by index, so both lists
 * must be full before the first cell is read. Each part has its own reader, which gathers state
 * between the start, text and end calls of the XML parser.
 */
#include "platform/sheets/xlsx_reader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/sheets/xlsx_package.h"
#include "platform/sheets/xml_part.h"

namespace zd::sheets {
namespace {

// The furthest position accepted is XFD1048576: X, F, D give (24 × 26 + 6) × 26 + 4 = 16384.
constexpr std::size_t kMaxColumns = 16384, kMaxRows = 1048576;
constexpr double k1904Offset = 1462;  // days from 1899-12-30 to 1904-01-01

Error tooLarge() {
    return Error("La hoja es demasiado grande para leerla (más de " +
                 std::to_string(kMaxSheetCells) + " celdas).");
}

// --- the workbook: its first worksheet and date system -----------------------------------

class WorkbookReader : public XmlPartReader {
public:
    void start(std::string_view element, const XmlAttributes& attributes) override {
        // Attribute names come without their namespace prefix, so this is r:id; sheetId is another
        // name and does not match. Later sheets are passed over once an id is held.
        if (element == "sheet" && firstSheet.empty()) firstSheet = attribute(attributes, "id");
        if (element == "workbookPr") {
            const std::string system = attribute(attributes, "date1904");
            date1904 = system == "1" || system == "true";
        }
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::string firstSheet;  // its relationship id
    bool date1904 = false;
};

// --- shared strings ----------------------------------------------------------------------

class SharedStringsReader : public XmlPartReader {
public:
    void start(std::string_view element, const XmlAttributes&) override {
        // Every item gets its entry, even one without text, because cells refer to strings by
        // position; skipping one would shift all that follow.
        if (element == "si") strings.emplace_back();
        if (element == "rPh") ++phonetic_;
        if (element == "t") inText_ = true;
    }
    void end(std::string_view element) override {
        if (element == "rPh") --phonetic_;
        if (element == "t") inText_ = false;
    }
    void text(std::string_view piece) override {
        // Appends, since an item may have several t runs and the parser may deliver one run in
        // pieces. The t inside an rPh also sets inText_, so the phonetic count is what keeps it
        // out.
        if (inText_ && phonetic_ == 0 && !strings.empty()) strings.back().append(piece);
    }
    std::vector<std::string> strings;

private:
    bool inText_ = false;
    int phonetic_ = 0;
};

// --- styles: which cell formats are dates or times ---------------------------------------

bool isBuiltInDateFormat(int id) {
    // Asked only for ids that the workbook's own numFmt elements do not define.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// A format code shows a date or time when, outside quoted texts, escaped characters and
// [brackets] (but the elapsed [h], [m], [s]), it has a d, m, y, h or s.
bool isDateFormatCode(std::string_view code) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            // Jumps to the closing quote, or to the end when there is none. So 0" dd" is no date
            // format, although its quoted text has a d.
            i = std::min(code.find('"', i + 1), code.size());
        } else if (c == '\\' || c == '_' || c == '*') {
            // The character after any of these is a literal, a width or a fill, not a code: \d0 is
            // a plain number format.
            ++i;
        } else if (c == '[') {
            const std::size_t close = std::min(code.find(']', i), code.size());
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            // Elapsed time is one letter repeated, as in [h] or [mm]. [Magenta] begins with an M
            // too, but its other letters rule it out, and the scan goes on after the bracket.
            if (!inside.empty() &&
                std::string_view("hHmMsS").find(inside[0]) != std::string_view::npos &&
                inside.find_first_not_of(inside[0]) == std::string_view::npos)
                return true;
            i = close;
        } else if (std::string_view("dDmMyYhHsS").find(c) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Lists, for each xf within cellXfs, whether it shows a date. The numFmt elements must come before
// cellXfs, as each xf is resolved the moment it is met.
class StylesReader : public XmlPartReader {
public:
    void start(std::string_view element, const XmlAttributes& attributes) override {
        if (element == "numFmt")
            custom_[number(attribute(attributes, "numFmtId"))] =
                isDateFormatCode(attribute(attributes, "formatCode"));
        if (element == "cellXfs") inCellFormats_ = true;
        // Other lists, such as cellStyleXfs, hold xf elements as well; counting those would shift
        // the indexes that cells use.
        if (element == "xf" && inCellFormats_) {
            const int id = number(attribute(attributes, "numFmtId"));
            const auto found = custom_.find(id);
            // The workbook's own definition of an id goes before the built-in ranges.
            dateFormats.push_back(found != custom_.end() ? found->second : isBuiltInDateFormat(id));
        }
    }
    void end(std::string_view element) override {
        if (element == "cellXfs") inCellFormats_ = false;
    }
    void text(std::string_view) override {}
    std::vector<bool> dateFormats;  // per cell format (a cell's s), in order

private:
    static int number(const std::string& text) {
        // Stays 0 when the text is missing, is no number or overflows.
        int n = 0;
        std::from_chars(text.data(), text.data() + text.size(), n);
        return n;
    }
    std::map<int, bool> custom_;
    bool inCellFormats_ = false;
};

// --- the worksheet -------------------------------------------------------------------------

// "BC12" → column 54 (0-based) and row 11; nullopt for another shape.
std::optional<std::pair<std::size_t, std::size_t>> cellPosition(std::string_view ref) {
    std::size_t column = 0, i = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) {
        // Letters count from A = 1, with no zero digit: "BC" is 2 × 26 + 3 = 55, hence column 54
        // once 1 is taken off at the end.
        column = column * 26 + static_cast<std::size_t>(ref[i] - 'A' + 1);
        // Checked at each letter, so a long run of letters stops here before the sum can overflow.
        if (column > kMaxColumns) return std::nullopt;
    }
    std::size_t row = 0;
    const auto [end, error] = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
    // Refuses a reference without capital letters first, without a row, with anything after the
    // row, or with row 0.
    if (i == 0 || error != std::errc() || end != ref.data() + ref.size() || row == 0 ||
        row > kMaxRows)
        return std::nullopt;
    return std::pair{column - 1, row - 1};
}

// "2026-01-26T07:30:00" (date, time or both, ISO 8601) as a day count.
std::optional<double> isoDateTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double s = 0;
    const std::string_view t(text);
    // Succeeds only when all `length` characters at `at` are digits of the number; a field that
    // would run past the end fails before anything is read.
    auto read = [&](std::size_t at, std::size_t length, int& into) {
        if (at + length > t.size()) return false;
        const auto [end, error] = std::from_chars(t.data() + at, t.data() + at + length, into);
        return error == std::errc() && end == t.data() + at + length;
    };
    const bool date =
        t.size() >= 10 && t[4] == '-' && read(0, 4, y) && read(5, 2, mo) && read(8, 2, d);
    // Where the time starts: 11 after a date and "T", the end of the text (so no time) after a
    // date alone, and 0 when there is no date.
    const std::size_t clock = date ? (t.size() > 10 && t[10] == 'T' ? 11 : t.size()) : 0;
    const bool time =
        clock < t.size() && t.size() >= clock + 8 && read(clock, 2, h) && read(clock + 3, 2, mi);
    // Reads the seconds with their fraction and stops at the first character that does not belong
    // to them, such as a "Z".
    if (time) std::from_chars(t.data() + clock + 6, t.data() + t.size(), s);
    if (!date && !time) return std::nullopt;
    try {
        // 07:30:00 is 27000 seconds, or 0.3125 of a day, added to the day count. A date that
        // fromDate refuses ends in nullopt, and the caller then keeps the cell as text.
        const double day = date ? DateTime::fromDate(y, mo, d).days : 0;
        const double seconds = h * 3600.0 + mi * 60.0 + s;
        return day + seconds / 86400.0;
    } catch (const Error&) {
        return std::nullopt;
    }
}

// Builds the sheet cell by cell: start() fixes position, type and format, text() gathers the
// value, and the end of c converts it with cell() and stores it with place(). It holds references
// to the strings and date flags, which must outlive it.
class WorksheetReader : public XmlPartReader {
public:
    WorksheetReader(const std::vector<std::string>& strings, const std::vector<bool>& dateFormats,
                    bool date1904)
        : strings_(strings), dateFormats_(dateFormats), date1904_(date1904) {}

    void start(std::string_view element, const XmlAttributes& attributes) override {
        if (element == "row") {
            const std::string r = attribute(attributes, "r");
            std::size_t number = 0;
            const auto [end, error] = std::from_chars(r.data(), r.data() + r.size(), number);
            const bool given = !r.empty() && error == std::errc() && end == r.data() + r.size();
            if (given && (number == 0 || number > kMaxRows))
                throw Error("La hoja tiene una fila " + r + " que no existe.");
            // A row without a number follows the one before it.
            row_ = given ? number - 1 : nextRow_;
            column_ = 0;
        } else if (element == "c") {
            const std::string ref = attribute(attributes, "r");
            if (!ref.empty()) {
                const auto position = cellPosition(ref);
                if (!position) throw Error("La hoja tiene una celda '" + ref + "' que no existe.");
                // An explicit reference overrides the running position, for both column and row.
                column_ = position->first;
                row_ = position->second;
            }
            type_ = attribute(attributes, "t");
            const std::string style = attribute(attributes, "s");
            std::size_t s = 0;
            std::from_chars(style.data(), style.data() + style.size(), s);
            // A format index beyond the list, or no format at all, counts as not a date.
            date_ = !style.empty() && s < dateFormats_.size() && dateFormats_[s];
            value_.clear();
            hasValue_ = false;
        } else if (element == "v" || (element == "t" && type_ == "inlineStr")) {
            // Captures only v and inline t, so the formula text in an f element never mixes with
            // the value.
            capturing_ = true;
            hasValue_ = true;
        } else if (element == "rPh") {
            ++phonetic_;
        }
    }
    void end(std::string_view element) override {
        if (element == "v" || element == "t") capturing_ = false;
        if (element == "rPh") --phonetic_;
        if (element == "c") {
            if (hasValue_) place(cell());
            // Moves on even after a cell without a value, so that a next cell without a reference
            // lands in the right column.
            ++column_;
        }
        if (element == "row") nextRow_ = row_ + 1;
    }
    void text(std::string_view piece) override {
        if (capturing_ && phonetic_ == 0) value_.append(piece);
    }

    // Pads every row to the widest one, known only now. It moves the sheet out, so it is for one
    // call at the end.
    Sheet finished() {
        for (SheetRow& row : sheet_.rows) row.resize(width_);
        return std::move(sheet_);
    }

private:
    SheetCell cell() const {
        if (type_ == "s") {
            std::size_t index = 0;
            const auto [end, error] =
                std::from_chars(value_.data(), value_.data() + value_.size(), index);
            if (error != std::errc() || index >= strings_.size())
                throw Error("La hoja nombra un texto compartido que el libro no tiene.");
            return SheetCell::ofText(strings_[index]);
        }
        if (type_ == "str" || type_ == "inlineStr" || type_ == "e")
            return SheetCell::ofText(value_);
        if (type_ == "d") {
            if (const auto days = isoDateTime(value_)) return SheetCell::ofDateTime(*days);
            return SheetCell::ofText(value_);
        }
        // A v element with nothing in it gives an empty cell, which place() drops.
        if (value_.empty()) return SheetCell::empty();
        double number = 0;
        const auto [end, error] =
            std::from_chars(value_.data(), value_.data() + value_.size(), number);
        if (error != std::errc() || end != value_.data() + value_.size())
            throw Error("La hoja tiene un número '" + value_ + "' que no se puede leer.");
        // Comes before the date check, so a boolean in a date format is still 0 or 1.
        if (type_ == "b") return SheetCell::ofNumber(number != 0 ? 1 : 0);
        // A time of day (below 1) has no date to move from one system onto the other.
        if (date_)
            return SheetCell::ofDateTime(date1904_ && number >= 1 ? number + k1904Offset : number);
        return SheetCell::ofNumber(number);
    }
    void place(SheetCell cell) {
        if (cell.isEmpty()) return;
        const std::size_t width = std::max(width_, column_ + 1);
        // Weighs the rectangle from A1 to this row and the widest column so far before anything
        // grows. A lone value in XFD1048576 would ask for 1048576 × 16384 cells, over 17 thousand
        // million, and is refused here without allocating them.
        if ((row_ + 1) * width > kMaxSheetCells) throw tooLarge();
        width_ = width;
        if (sheet_.rows.size() <= row_) sheet_.rows.resize(row_ + 1);
        SheetRow& row = sheet_.rows[row_];
        if (row.size() <= column_) row.resize(column_ + 1);
        row[column_] = std::move(cell);
    }

    const std::vector<std::string>& strings_;
    const std::vector<bool>& dateFormats_;
    bool date1904_;
    Sheet sheet_;
    std::size_t width_ = 0, row_ = 0, nextRow_ = 0, column_ = 0;
    std::string type_, value_;
    bool date_ = false, capturing_ = false, hasValue_ = false;
    int phonetic_ = 0;
};

}  // namespace

Sheet readXlsxSheet(std::string_view bytes) {
    // Comes first, so an oversized file never reaches the ZIP library.
    if (bytes.size() > kMaxWorkbookBytes)
        throw Error("El libro es demasiado grande para leerlo (más de " +
                    std::to_string(kMaxWorkbookBytes >> 20) + " MiB).");
    const XlsxPackage package(bytes);
    const auto office = package.relationships("").byType;
    const auto document = office.find("officeDocument");
    // Without an officeDocument relationship, the customary name is tried.
    const std::string workbookPart =
        document != office.end() ? document->second : "xl/workbook.xml";
    const std::optional<std::string> workbookXml = package.part(workbookPart);
    if (!workbookXml) throw Error("El archivo no es un libro de Excel (.xlsx) que se pueda leer.");
    WorkbookReader workbook;
    readXmlPart(*workbookXml, workbookPart, workbook);
    // The sheet's id has meaning only among the workbook part's own relationships, not the
    // package's.
    const XlsxPackage::Relationships parts = package.relationships(workbookPart);
    const auto sheetPart = parts.byId.find(workbook.firstSheet);
    if (workbook.firstSheet.empty() || sheetPart == parts.byId.end())
        throw Error("El libro no tiene hojas.");

    SharedStringsReader strings;
    // Shared strings and styles are optional. Without the first, a cell that names a shared string
    // throws; without the second, no number becomes a date.
    if (const auto found = parts.byType.find("sharedStrings"); found != parts.byType.end())
        if (const std::optional<std::string> xml = package.part(found->second))
            readXmlPart(*xml, found->second, strings);
    StylesReader styles;
    if (const auto found = parts.byType.find("styles"); found != parts.byType.end())
        if (const std::optional<std::string> xml = package.part(found->second))
            readXmlPart(*xml, found->second, styles);

    const std::optional<std::string> sheetXml = package.part(sheetPart->second);
    if (!sheetXml) throw Error("El libro no tiene hojas.");
    WorksheetReader sheet(strings.strings, styles.dateFormats, workbook.date1904);
    readXmlPart(*sheetXml, sheetPart->second, sheet);
    return sheet.finished();
}

}  // namespace zd::sheets
