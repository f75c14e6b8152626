#pragma once
// A sheet as spreadsheet programs hold one: rows of typed cells, the first row its heading.
// What the module writes goes row by row to a SheetWriter (a CSV text, an .xlsx file), so
// that an export of any length never holds the whole sheet; what it reads is a whole Sheet.
#include <string>
#include <vector>

namespace zd {

struct SheetCell {
    enum class Kind { Empty, Text, Number, DateTime };
    Kind kind = Kind::Empty;
    std::string text;   // Text: the value, UTF-8
    double number = 0;  // Number; DateTime: the day count (datetime.h; a time of day < 1)

    static SheetCell empty() { return {}; }
    static SheetCell ofText(std::string value) { return {Kind::Text, std::move(value), 0}; }
    static SheetCell ofNumber(double value) { return {Kind::Number, {}, value}; }
    static SheetCell ofDateTime(double days) { return {Kind::DateTime, {}, days}; }
    bool isEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.empty()); }
    friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

using SheetRow = std::vector<SheetCell>;

// Rows as the file numbers them: rows[0] is row 1. A row the file leaves out is an empty row.
struct Sheet {
    std::vector<SheetRow> rows;
};

class SheetWriter {
public:
    virtual ~SheetWriter() = default;
    // The next row; the first one written is the heading. Throws zd::Error when the row
    // cannot be written.
    virtual void row(const SheetRow& cells) = 0;
};

}  // namespace zd
