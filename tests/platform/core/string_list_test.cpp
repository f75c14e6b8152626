/*
 * Checks a list of text lines: text() ends each line with CRLF, and setText() replaces the old
 * content by splitting. Lookup by exact text and removal by index are covered too.
 */
#include "platform/core/string_list.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(StringList, TextEndsEveryLineWithCrLf) {
    EXPECT_EQ((zd::StringList{"SELECT *", "FROM NM_DHODO"}).text(),
              "SELECT *\r\nFROM NM_DHODO\r\n");
    EXPECT_EQ(zd::StringList{}.text(), "");
    EXPECT_EQ((zd::StringList{""}).text(), "\r\n");
}

TEST(StringList, SetTextSplitsAtAnyLineBreak) {
    // CRLF is one break, so "a\r\nb" gives two lines but "a\r\rb" three; a final break adds no
    // extra line.
    const std::pair<const char*, zd::StringList> cases[] = {
        {"a\r\nb", {"a", "b"}}, {"a\nb\n", {"a", "b"}},   {"a\r\rb", {"a", "", "b"}}, {"", {}},
        {"\r\n", {""}},         {"a\r\n\r\n", {"a", ""}},
    };
    for (const auto& [text, lines] : cases) {
        zd::StringList list{"old"};
        list.setText(text);
        EXPECT_EQ(list, lines) << text;
    }
}

TEST(StringList, FindsAndRemovesByIndex) {
    zd::StringList list{"a", "b", "c"};
    EXPECT_EQ(list.indexOf("b"), 1);
    EXPECT_EQ(list.indexOf("B"), -1);
    list.remove(1);
    EXPECT_EQ(list, (zd::StringList{"a", "c"}));
    EXPECT_THROW(list.remove(2), std::out_of_range);
    EXPECT_THROW(list.remove(-1), std::out_of_range);
}

}  // namespace
