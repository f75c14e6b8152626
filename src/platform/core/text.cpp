#include "platform/core/text.h"

#include <cstring>

namespace zd {

namespace {
bool isBlank(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // blanks, so trimming would eat accented letters.
    return static_cast<unsigned char>(c) <= ' ';
}

// Latin-1 letters in UTF-8 are 0xC3 followed by one byte: capitals 0x80..0x9E, small
// letters 0xA0..0xBE, 0x20 apart; 0x97 (×) and 0xB7 (÷) are not letters.
constexpr unsigned char kLatin1Lead = 0xC3;

template <bool toUpper>
std::string changeCase(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (toUpper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z')) {
            out[i] = static_cast<char>(toUpper ? c - 0x20 : c + 0x20);
        } else if (c == kLatin1Lead && i + 1 < out.size()) {
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // á (C3 A1) becomes Á (C3 81). ß (C3 9F) and ÿ (C3 BF) lie outside both ranges and
            // stay, as neither has its other case 0x20 away.
            const bool changes = toUpper ? (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                                         : (next >= 0x80 && next <= 0x9E && next != 0x97);
            if (changes) out[i + 1] = static_cast<char>(toUpper ? next - 0x20 : next + 0x20);
            ++i;
        }
    }
    return out;
}

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c;
}

unsigned char upperLatin1Trail(unsigned char next) {
    return (next >= 0xA0 && next <= 0xBE && next != 0xB7) ? next - 0x20 : next;
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// Eight ASCII bytes (none above 0x7F) with their small letters made capitals: a byte has
// its top bit set by adding 0x1F when it is at least 'a', and by adding 0x05 when it is
// past 'z'; no addition carries into the next byte.
std::uint64_t upperAsciiWord(std::uint64_t w) {
    const std::uint64_t small =
        (w + kEveryByte * 0x1F) & ~(w + kEveryByte * 0x05) & (kEveryByte * 0x80);
    return w - (small >> 2);  // 0x80 >> 2 = 0x20, the distance from small letter to capital
}

// upperCase(a) == upperCase(b) for two texts of the same length, without building either:
// both are walked in step, a Latin-1 pair (lead 0xC3) in both at once compares its second
// byte folded, as changeCase folds it. A leading run of ASCII goes eight bytes at a time.
bool sameTextOfLength(const char* a, const char* b, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (((x | y) & (kEveryByte * 0x80)) != 0) break;  // beyond ASCII: byte by byte
        if (upperAsciiWord(x) != upperAsciiWord(y)) return false;
    }
    for (; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca == kLatin1Lead && cb == kLatin1Lead && i + 1 < n) {
            ++i;
            if (upperLatin1Trail(static_cast<unsigned char>(a[i])) !=
                upperLatin1Trail(static_cast<unsigned char>(b[i])))
                return false;
        } else if (upperAscii(static_cast<char>(ca)) != upperAscii(static_cast<char>(cb))) {
            return false;
        }
    }
    return true;
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::string trimLeft(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size() && isBlank(s[begin])) ++begin;
    return std::string(s.substr(begin));
}

std::string trimRight(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && isBlank(s[end - 1])) --end;
    return std::string(s.substr(0, end));
}

std::string_view trimmedView(std::string_view s) {
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string trim(std::string_view s) {
    return std::string(trimmedView(s));
}

std::string upperCase(std::string_view s) {
    return changeCase<true>(s);
}

std::string lowerCase(std::string_view s) {
    return changeCase<false>(s);
}

bool sameText(std::string_view a, std::string_view b) {
    // Names are mostly written alike: the byte comparison settles those at once.
    return a.size() == b.size() && (a == b || sameTextOfLength(a.data(), b.data(), a.size()));
}

std::size_t sameTextHash(std::string_view s) {
    // FNV-1a over the bytes folded as sameTextOfLength folds them.
    std::size_t hash = 14695981039346656037ull;
    const auto add = [&hash](unsigned char c) { hash = (hash ^ c) * 1099511628211ull; };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == kLatin1Lead && i + 1 < s.size()) {
            add(c);
            add(upperLatin1Trail(static_cast<unsigned char>(s[++i])));
        } else {
            add(static_cast<unsigned char>(upperAscii(static_cast<char>(c))));
        }
    }
    return hash;
}

bool startsWithText(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && sameTextOfLength(s.data(), prefix.data(), prefix.size());
}

std::size_t charCount(std::string_view s) {
    // Every byte but the continuation bytes (10xxxxxx) begins a character. Eight bytes at a
    // time: a 1 in each byte that continues (top bit set, next bit not), summed into the top
    // byte by the multiplication.
    std::size_t continuations = 0, i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        const std::uint64_t ones = (w & ~(w << 1) & (kEveryByte * 0x80)) >> 7;
        continuations += static_cast<std::size_t>((ones * kEveryByte) >> 56);
    }
    for (; i < s.size(); ++i)
        if (isContinuationByte(s[i])) ++continuations;
    return s.size() - continuations;
}

std::string leftChars(std::string_view s, std::size_t n) {
    std::size_t end = 0;
    for (std::size_t chars = 0; end < s.size(); ++end) {
        // Stops at the first byte of character n + 1, so the last kept character is not cut: "ñu"
        // with n = 1 gives the two bytes of ñ.
        if (!isContinuationByte(s[end]) && chars++ == n) break;
    }
    return std::string(s.substr(0, end));
}

std::vector<std::string> splitFieldNames(std::string_view list) {
    std::vector<std::string> names;
    while (true) {
        const std::size_t semicolon = list.find(';');
        // Without a further semicolon the count is npos and substr takes the whole rest, the last
        // name. "A; ;B" gives A and B.
        std::string name = trim(list.substr(0, semicolon));
        if (!name.empty()) names.push_back(std::move(name));
        if (semicolon == std::string_view::npos) return names;
        list.remove_prefix(semicolon + 1);
    }
}

}  // namespace zd

namespace zd {

std::string escapeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Reads only the source, so the ampersand of an entity just written is not escaped again.
    // Quotes pass unchanged: the result suits element text, not a quoted attribute value.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace zd
