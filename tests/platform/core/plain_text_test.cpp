// Texts folded for comparison without case or accents, and TRANSLATE as PostgreSQL has it.
#include "platform/core/plain_text.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(PlainText, DropsAccentsAndCase) {
    EXPECT_EQ(plainText("Núñez Peña"), "NUNEZ PENA");
    EXPECT_EQ(plainText("ANA MARÍA güell"), "ANA MARIA GUELL");
    EXPECT_EQ(plainText("Çà et là"), "CA ET LA");
    EXPECT_EQ(plainText("100% _x\\"), "100% _X\\");
}

TEST(PlainText, TranslatesCharactersAsPostgresDoes) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"12345", "143", "ax", "a2x5"},  // 3 has no counterpart: dropped
        {"ñandú", "ñú", "nu", "nandu"},
        {"aaa", "aa", "xy", "xxx"},  // the first occurrence in `from` counts
        {"", "a", "b", ""},
        {"a\xff"
         "b",
         "b", "c",
         "a\xff"
         "c"},  // a malformed byte is kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(translateChars(c.text, c.from, c.to), c.expected) << c.text;
}

}  // namespace
}  // namespace zd
