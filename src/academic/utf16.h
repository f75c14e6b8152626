#pragma once
// UTF-8 <-> UTF-16 for the library's C boundary. The library stands alone (it is loaded by
// the module at run time), so it carries its own conversion instead of linking the core.
#include <string>
#include <string_view>

namespace zd::academic {

// A null pointer reads as an empty text. Unpaired surrogates become U+FFFD.
std::string utf8FromUtf16(const char16_t* text);
// Invalid UTF-8 sequences become U+FFFD.
std::u16string utf16FromUtf8(std::string_view text);
// Appends one code point (<= U+10FFFF) in UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace zd::academic
