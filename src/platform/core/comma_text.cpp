/*
 * Splits comma text into items and joins items into it. Joining quotes exactly those items that
 * splitting would otherwise cut, lose or misread, so a joined list splits back into the same
 * items.
 */
#include "platform/core/text.h"

namespace zd {

namespace {
constexpr char kQuote = '"';
constexpr char kComma = ',';

bool isBlank(char c) {
    // Without the cast, the bytes of accented UTF-8 letters would be negative where char is
    // signed, and would count as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

void skipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
}

// Reads a quoted item starting at the opening quote; an unclosed quote runs to the end.
std::string readQuoted(std::string_view text, std::size_t& pos) {
    std::string item;
    ++pos;
    while (pos < text.size()) {
        const char c = text[pos++];
        if (c != kQuote) {
            item += c;
        } else if (pos < text.size() && text[pos] == kQuote) {
            // Two quotes in a row stand for one: "a""b" gives a"b.
            item += kQuote;
            ++pos;
        } else {
            break;
        }
    }
    return item;
}

// A quote after the first character is ordinary text here. At a comma the result is empty, so a,,b
// yields an empty middle item.
std::string readPlain(std::string_view text, std::size_t& pos) {
    const std::size_t begin = pos;
    while (pos < text.size() && !isBlank(text[pos]) && text[pos] != kComma) ++pos;
    return std::string(text.substr(begin, pos - begin));
}

bool needsQuotes(std::string_view item) {
    // Unquoted, a list of one empty item would join to an empty text, which splits into no items.
    if (item.empty()) return true;
    for (char c : item)
        if (isBlank(c) || c == kComma || c == kQuote) return true;
    return false;
}
}  // namespace

// A comma that ends the text (blanks after it aside) still opens one last, empty item.
std::vector<std::string> splitCommaText(std::string_view text) {
    std::vector<std::string> items;
    std::size_t pos = 0;
    skipBlanks(text, pos);
    while (pos < text.size()) {
        items.push_back(text[pos] == kQuote ? readQuoted(text, pos) : readPlain(text, pos));
        skipBlanks(text, pos);
        // The comma is optional, since blanks alone also separate: both "a b" and "a , b" give two
        // items.
        if (pos < text.size() && text[pos] == kComma) {
            ++pos;
            skipBlanks(text, pos);
            if (pos == text.size()) items.emplace_back();
        }
    }
    return items;
}

std::string joinCommaText(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string& item = items[i];
        if (i > 0) text += kComma;
        if (!needsQuotes(item)) {
            text += item;
            continue;
        }
        text += kQuote;
        for (char c : item) {
            if (c == kQuote) text += kQuote;
            text += c;
        }
        text += kQuote;
    }
    return text;
}

}  // namespace zd
