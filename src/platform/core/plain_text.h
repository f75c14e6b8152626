#pragma once
// Texts compared as a clerk reads them: without regard to case or accents, so "nunez" finds
// "Núñez" and "MARIA" finds "María". The same folding is written in SQL for the server
// (suite/services/qbe.h) and applied here to the value compared, so both sides agree.
#include <string>
#include <string_view>

namespace zd {

// The accented letters folded, and the plain letters they become: the i-th character of
// kAccentedLetters becomes the i-th character of kPlainLetters (UTF-8; the same count).
extern const std::string_view kAccentedLetters;
extern const std::string_view kPlainLetters;

// PostgreSQL's TRANSLATE: every character of `text` found in `from` becomes the character at
// the same position of `to`, or is dropped when `to` is shorter; the first occurrence in
// `from` counts. Characters are code points; malformed UTF-8 is kept as it is.
std::string translateChars(std::string_view text, std::string_view from, std::string_view to);

// upperCase(translateChars(text, kAccentedLetters, kPlainLetters)).
std::string plainText(std::string_view text);

}  // namespace zd
