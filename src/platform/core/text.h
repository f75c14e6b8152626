#pragma once
// Text helpers. Texts are UTF-8; "characters" below are Unicode code points.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// Removes blanks and control characters (code <= 32) at both ends.
std::string trim(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);
// Upper case, also for the accented letters of Spanish (á→Á, ñ→Ñ, ü→Ü ...).
std::string upperCase(std::string_view s);
std::string lowerCase(std::string_view s);
bool sameText(std::string_view a, std::string_view b);  // case-insensitive equality
bool startsWithText(std::string_view s, std::string_view prefix);  // case-insensitive

std::size_t charCount(std::string_view s);                 // code points
std::string leftChars(std::string_view s, std::size_t n);  // first n code points

// Comma text. Splitting: items are separated by commas or blanks; an item between double
// quotes is taken whole without its quotes (a doubled quote inside stands for one quote);
// empty positions between two commas give empty items.
std::vector<std::string> splitCommaText(std::string_view text);
// Joining: items separated by a comma and no blank; an item that is empty or contains a
// blank, a comma, a double quote or a control character is enclosed in double quotes with
// inner double quotes doubled.
std::string joinCommaText(const std::vector<std::string>& items);

// Splits "A;B;C" into its names (trimmed, empty names dropped).
std::vector<std::string> splitFieldNames(std::string_view list);

// General float-to-text: up to 15 significant digits, no exponent for ordinary magnitudes,
// a whole number has no decimals. Uses the process decimal separator.
std::string floatToText(double value);
// The same in the C locale ('.'), for SQL texts.
std::string sqlNumber(double value);
std::string sqlNumber(std::int64_t value);
// An SQL text literal: single quotes around, inner single quotes doubled.
std::string sqlQuoted(std::string_view text);

// Strict conversions of user text (surrounding blanks allowed). nullopt when invalid.
std::optional<std::int64_t> tryTextToInt(std::string_view text);
std::optional<double> tryTextToFloat(std::string_view text);  // process decimal separator or '.'

// UTF-8 <-> UTF-16.
std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);

}  // namespace zd
