/*
 * Turns one spreadsheet cell into the value a field takes, or refuses it with a message for the
 * clerk. enterSheetCell() picks the reader by the field's data type, and the SheetFieldRule
 * settles what the type cannot: whether a date-time is an hour or a date, and which texts stand
 * for a code. The readers throw Error and do not adjust a doubtful value. sheetHour() and
 * sheetNumber() give the same readings without a field, with nullopt in place of the refusal.
 */
#include "module/lines/sheet_cell_entry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "module/data/schedule_vocabulary.h"
#include "module/lines/line_batch.h"
#include "platform/core/conversion_messages.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "platform/db/field.h"

namespace zd::module {
namespace {

constexpr const char* kSheetDate = "dd/MM/yyyy";

// Refuses a control character other than a tab, and text that is not UTF-8.
void requirePlainText(std::string_view text) {
    // Bytes from 0x80 up pass this loop and are left to the UTF-8 test below. The position is
    // counted in characters from 1, so in "ab" followed by a line feed it is 3.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            throw Error("El valor tiene un carácter de control (código " + std::to_string(c) +
                        ") en la posición " + std::to_string(charCount(text.substr(0, i)) + 1) +
                        "; solo se admite el tabulador.");
    }
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Invalid sequences do not survive the trip to UTF-16 and back, so a text that comes back
    // different is refused. Pure ASCII needs no such trip.
    if (!ascii && fromUtf16(toUtf16(text)) != text)
        throw Error("El valor no es un texto UTF-8 válido.");
}

// Removes spaces only; a tab at the end, which requirePlainText() admits, stays.
std::string withoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// [sign] digits [("," | ".") digits], blanks around allowed; no thousands, no exponent.
// Read where it stands; only a decimal comma is copied, to be read as a point.
std::optional<double> numberInText(std::string_view text) {
    std::string_view s = trimmedView(text);
    // Steps over one sign; a second one fails as a missing digit.
    std::size_t pos = s.empty() || (s[0] != '-' && s[0] != '+') ? 0 : 1;
    const auto digits = [&] {
        const std::size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
        return pos > start;
    };
    // Digits are required on both sides of the separator, so ",5" and "5." are not numbers.
    if (!digits()) return std::nullopt;
    if (pos < s.size() && (s[pos] == ',' || s[pos] == '.')) {
        ++pos;
        if (!digits()) return std::nullopt;
    }
    // Anything left over refuses the text. "1.234,5" stops at the comma after reading 1.234, while
    // "1.234" alone is taken as a decimal, not as a thousand.
    if (pos != s.size()) return std::nullopt;
    // std::from_chars accepts a minus sign but not a plus.
    if (s[0] == '+') s.remove_prefix(1);
    const std::size_t comma = s.find(',');
    // Declared outside the block because s views it until the conversion: "12,5" is read from here
    // as "12.5".
    std::string withPoint;
    if (comma != std::string_view::npos) {
        withPoint = s;
        withPoint[comma] = '.';
        s = withPoint;
    }
    double value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

// A time of day read from a sheet, as the time dialog would enter it: rounded to the
// millisecond, date part zero.
DateTime clockOf(DateTime value) {
    const DateTime::Parts p = value.parts();
    return DateTime::fromTime(p.hour, p.minute, p.second, p.msec);
}

// The cell as text, for text columns and for messages; a cell of any other kind gives an empty
// string.
std::string cellText(const SheetCell& cell) {
    if (cell.kind == SheetCell::Kind::Text) return cell.text;
    if (cell.kind == SheetCell::Kind::Number) return sqlNumber(cell.number);
    if (cell.kind == SheetCell::Kind::DateTime) return dateTimeToText(DateTime(cell.number));
    return {};
}

DateTime hourOf(const SheetCell& cell) {
    if (cell.kind == SheetCell::Kind::DateTime || cell.kind == SheetCell::Kind::Number) {
        // A time is a fraction of a day: 0.375 is 09:00. From 1 up the number carries a date, so
        // 45000.375 is refused rather than cut down to its hour.
        if (cell.number >= 0 && cell.number < 1) return clockOf(DateTime(cell.number));
        throw Error(messages::notTime(cellText(cell)));
    }
    if (const auto time = tryTextToTime(cell.text)) return *time;  // to the millisecond
    throw Error(messages::notTime(cell.text));
}

// A plain number is refused even if it could be a day count; only a cell typed as a date or a text
// in kSheetDate form is taken.
DateTime dateOf(const SheetCell& cell) {
    if (cell.kind == SheetCell::Kind::DateTime) {
        const DateTime value(cell.number);
        const DateTime::Parts p = value.parts();  // refuses a count outside the years 1..9999
        // Rebuilt from its parts so that the stored value is the exact one for that date and time,
        // without the stray fraction a sheet's number may carry.
        return DateTime::fromParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
    }
    if (cell.kind == SheetCell::Kind::Text)
        if (const auto date = tryTextToDate(cell.text, kSheetDate)) return *date;
    throw Error(messages::notDate(cellText(cell)));
}

double numberOf(const SheetCell& cell, const db::Field& field) {
    // Not yet checked for being whole; enterNumber() does that. The field's type only chooses the
    // wording of the refusal below.
    if (cell.kind == SheetCell::Kind::Number) return cell.number;
    if (cell.kind == SheetCell::Kind::Text)
        if (const auto number = numberInText(cell.text)) return *number;
    const bool whole = isIntegerType(field.dataType());
    throw Error("'" + cellText(cell) + "' no es " +
                (whole ? "un número entero válido" : "un número válido") + " para el campo '" +
                field.displayLabel() + "'");
}

// The day's code for its digit, its name (any case, accents or none) or its list text
// ("3 - Miércoles"); refused as the day check refuses it, with the whole text.
std::string dayCode(const std::string& text) {
    // Each day's code, folded name and list text, worked out once.
    static const auto days = [] {
        std::vector<std::array<std::string, 3>> all;
        for (int day = 1; day <= 7; ++day) {
            const std::string code(1, static_cast<char>('0' + day));
            const std::string name = foldedText(dayName(code));
            all.push_back({code, name, code + " - " + name});
        }
        return all;
    }();
    const std::string trimmed = trim(text);
    // A bare digit needs no folding and returns at once.
    if (trimmed.size() == 1 && trimmed[0] >= '1' && trimmed[0] <= '7') return trimmed;  // a code
    const std::string entered = foldedText(trimmed);
    for (const auto& [code, name, listText] : days)
        if (entered == code || entered == name || entered == listText) return code;
    throw Error("El Dato [" + text + "] ... No Corresponde a un Día de la Semana.");
}

// Returns the whole list text, not its letter. A bare "A" is refused, because only the full text
// is compared.
std::string recordState(const std::string& text) {
    if (text == "A - Activo" || text == "I - Inactivo") return text;  // as the sheets write it
    const std::string entered = foldedText(trim(text));
    if (entered == "A - ACTIVO") return "A - Activo";
    if (entered == "I - INACTIVO") return "I - Inactivo";
    throw Error("El Estado Registro [" + text + "] ... no es \"A - Activo\" ni \"I - Inactivo\".");
}

// Unlike the record state, this one is reduced to its code: "2 - Posgrado" gives "2".
std::string hourType(const std::string& text) {
    const std::string entered = foldedText(trim(text));
    if (entered == "1" || entered == "1 - PREGRADO") return "1";
    if (entered == "2" || entered == "2 - POSGRADO") return "2";
    return text;  // any other code, as typing it would store it (no rule checks it)
}

// The order counts: the rule first turns the text into its code, then trailing blanks go, and only
// then is the width measured. "1 - Pregrado" is therefore measured as the single character "1".
void enterText(CellInput& input, std::string text, SheetFieldRule rule) {
    const db::Field& field = input.field();
    if (rule == SheetFieldRule::WeekDay) text = dayCode(text);
    if (rule == SheetFieldRule::RecordState) text = recordState(text);
    if (rule == SheetFieldRule::HourType) text = hourType(text);
    text = withoutTrailingBlanks(std::move(text));
    const std::size_t width = static_cast<std::size_t>(field.size());
    // The record state is exempt because it is entered as its list text. A size of 0 means no
    // limit, and the width is in characters, so an accented letter counts once.
    if (rule != SheetFieldRule::RecordState && width > 0 && charCount(text) > width)
        throw Error("El valor tiene " + std::to_string(charCount(text)) +
                    " caracteres y la columna admite " + std::to_string(width) + ".");
    input.typeText(text);
}

void enterNumber(CellInput& input, double number, const SheetCell& cell) {
    const db::Field& field = input.field();
    if (isIntegerType(field.dataType())) {
        // Tested before the conversion so that a fraction is refused, not rounded: 3.0 passes and
        // 3.5 does not.
        if (number != std::floor(number))
            throw Error("'" + cellText(cell) + "' no es un número entero válido para el campo '" +
                        field.displayLabel() + "'");
        input.assign(coerce(Value(number), field.dataType()));  // refuses beyond the range
        return;
    }
    input.assign(number);
}

}  // namespace

std::optional<DateTime> sheetHour(const SheetCell& cell) {
    // Only Error means "not an hour"; other exceptions go through to the caller.
    try {
        return hourOf(cell);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// Takes the same forms as numberOf(), but a date or an empty cell gives nullopt. Whether the
// number suits an integer column is not looked at.
std::optional<double> sheetNumber(const SheetCell& cell) {
    if (cell.kind == SheetCell::Kind::Number) return cell.number;
    if (cell.kind == SheetCell::Kind::Text) return numberInText(cell.text);
    return std::nullopt;
}

std::string foldedText(std::string_view text) {
    static const std::pair<const char*, const char*> accents[] = {
        {"Á", "A"}, {"É", "E"}, {"Í", "I"}, {"Ó", "O"}, {"Ú", "U"}, {"Ü", "U"}};
    // Upper case comes first because the table below lists capitals only. Ñ is not in it and stays
    // distinct from N.
    std::string folded = upperCase(text);
    for (const auto& [accented, plain] : accents)
        for (std::size_t at = folded.find(accented); at != std::string::npos;
             at = folded.find(accented, at))
            folded.replace(at, std::string_view(accented).size(), plain);
    return folded;
}

// An hour column has to be named here: any other date-time column is read by dateOf(), which keeps
// the date.
SheetFieldRule sheetFieldRule(std::string_view name) {
    if (name == "HIN_DIUR" || name == "HFI_DIUR" || name == "HIN_NOCT" || name == "HFI_NOCT")
        return SheetFieldRule::Hour;
    if (name == "DIA_SEMA") return SheetFieldRule::WeekDay;
    if (name == "COD_FRAN") return SheetFieldRule::RecordState;
    if (name == "NIV_ASIG") return SheetFieldRule::HourType;
    return SheetFieldRule::Plain;
}

void enterSheetCell(const SheetCell& cell, CellInput& input) {
    enterSheetCell(cell, input, sheetFieldRule(input.field().name()));
}

void enterSheetCell(const SheetCell& cell, CellInput& input, SheetFieldRule rule) {
    const db::Field& field = input.field();
    // Done before the type is looked at, so text bound for a number or date column is checked too.
    if (cell.kind == SheetCell::Kind::Text) requirePlainText(cell.text);
    switch (field.dataType()) {
        case DataType::DateTime:
            // Both kinds of column share the DateTime type, so only the rule tells them apart.
            input.assign(rule == SheetFieldRule::Hour ? hourOf(cell) : dateOf(cell));
            return;
        case DataType::SmallInt:
        case DataType::Integer:
        case DataType::LargeInt:
        case DataType::Float:
        case DataType::Money:
            enterNumber(input, numberOf(cell, field), cell);
            return;
        default:
            // A number in a text column is entered as its digits. A code "01" that the sheet holds
            // as the number 1 has already lost its zero.
            enterText(input, cellText(cell), rule);
    }
}

}  // namespace zd::module
