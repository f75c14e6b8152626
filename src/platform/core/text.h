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
std::string_view trimmedView(std::string_view s);  // trim's text, a view of `s`
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);
// Upper case, also for the accented letters of Spanish (á→Á, ñ→Ñ, ü→Ü ...).
std::string upperCase(std::string_view s);
std::string lowerCase(std::string_view s);
bool sameText(std::string_view a, std::string_view b);             // case-insensitive equality
bool startsWithText(std::string_view s, std::string_view prefix);  // case-insensitive
// A hash under which texts that are sameText hash alike (for indexes by name in any case).
std::size_t sameTextHash(std::string_view s);
struct SameTextHash {
    std::size_t operator()(std::string_view s) const { return sameTextHash(s); }
};
struct SameTextEqual {
    bool operator()(std::string_view a, std::string_view b) const { return sameText(a, b); }
};

std::size_t charCount(std::string_view s);                 // code points
std::string leftChars(std::string_view s, std::size_t n);  // first n code points

// Comma text. Splitting: items are separated by commas or blanks; an item between double
// quotes is taken whole without its quotes (a doubled quote inside stands for one quote);
// empty positions between two commas give empty items, and so does a comma that ends the
// text. Bytes up to ' ' count as blanks.
std::vector<std::string> splitCommaText(std::string_view text);
// Joining: items separated by a comma and no blank; an item that is empty or contains a
// blank, a comma, a double quote or a control character is enclosed in double quotes with
// inner double quotes doubled.
std::string joinCommaText(const std::vector<std::string>& items);

// Splits "A;B;C" into its names (trimmed, empty names dropped).
std::vector<std::string> splitFieldNames(std::string_view list);

// General float-to-text: the shortest of up to 15 significant digits, a whole number
// without decimals; exponent form ("1E20", "1.2E-5") when the decimal exponent is below -4
// or above 14. Uses the process decimal separator; "NAN", "INF", "-INF" for non-numbers.
std::string floatToText(double value);
// The same with '.' whatever the settings or C locale, for SQL texts. Throws zd::Error for
// a non-finite value, which has no SQL form.
std::string sqlNumber(double value);
std::string sqlNumber(std::int64_t value);
// An SQL text literal: single quotes around, inner single quotes doubled.
std::string sqlQuoted(std::string_view text);

// Strict conversions of user text (surrounding blanks allowed). nullopt when invalid or out
// of range. Integers: [sign] digits. Floats: [sign] [currency symbol] digits [separator
// digits] [E [sign] digits], separator the process decimal separator or '.'; the whole part
// may be grouped in thousands with the thousands separator (1-3 digits, then groups of 3),
// so what formatCurrency shows reads back ("$2.323.200,00" under Spanish settings).
std::optional<std::int64_t> tryTextToInt(std::string_view text);
std::optional<double> tryTextToFloat(std::string_view text);

// XML element text: & < > replaced by their entities, everything else unchanged.
std::string escapeXmlText(std::string_view text);

// UTF-8 <-> UTF-16; malformed input becomes U+FFFD.
std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);
// Appends one code point (at most U+10FFFF, not a surrogate) in UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace zd
