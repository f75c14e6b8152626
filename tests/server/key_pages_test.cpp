// The page texts of a single-table SELECT: the text's own condition kept whole beside the
// key's, the order the key's (a tie-break after the text's own order), the markers after the
// text's own, and the texts that cannot be paged so.
#include <gtest/gtest.h>

#include <string>

#include "server/sql/key_pages.h"

namespace zd::server::testing {
namespace {

std::optional<KeyPageTexts> pages(const std::string& text) {
    const auto select = findUpdatableSelect(text);
    if (!select) return std::nullopt;
    return keyPageTexts(text, *select, {"A", "B"}, [](const std::string&, std::size_t place) {
        return "$" + std::to_string(place + 2);  // after the text's $1
    });
}

TEST(KeyPages, TheTextsConditionIsKeptWholeAndTheKeyOrdersAndContinues) {
    const auto texts = pages("SELECT * FROM T WHERE X = $1 OR Y = 2;");
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->fromStart.text,
              "SELECT * FROM T WHERE X = $1 OR Y = 2 ORDER BY A, B LIMIT $2 OFFSET $3");
    EXPECT_EQ(texts->afterKey.text,
              "SELECT * FROM T WHERE ( X = $1 OR Y = 2) AND (A, B) > ($2, $3) ORDER BY A, B"
              " LIMIT $4 OFFSET $5");
    EXPECT_EQ(texts->afterKey.parameters,
              (std::vector<std::string>{"zd_key1", "zd_key2", "zd_limit", "zd_offset"}));
    EXPECT_EQ(texts->fromEnd.text,
              "SELECT * FROM T WHERE X = $1 OR Y = 2 ORDER BY A DESC, B DESC LIMIT $2 OFFSET $3");
    EXPECT_EQ(texts->count.text, "SELECT COUNT(*) FROM T WHERE X = $1 OR Y = 2");
    EXPECT_TRUE(texts->seeksByKey);

    const auto bare = pages("SELECT C FROM T");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->afterKey.text,
              "SELECT C FROM T WHERE (A, B) > ($2, $3) ORDER BY A, B LIMIT $4 OFFSET $5");
}

TEST(KeyPages, AnOrderOfTheTextsOwnIsKeptAndALimitOrLockIsReadWhole) {
    const auto ordered = pages("SELECT * FROM T WHERE X = 1 ORDER BY C DESC");
    ASSERT_TRUE(ordered);
    EXPECT_FALSE(ordered->seeksByKey);
    EXPECT_EQ(ordered->fromStart.text,
              "SELECT * FROM T WHERE X = 1 ORDER BY C DESC, A, B LIMIT $2 OFFSET $3");
    EXPECT_EQ(ordered->count.text,
              "SELECT COUNT(*) FROM (SELECT * FROM T WHERE X = 1 ORDER BY C DESC) zd_rows");
    for (const char* whole : {"SELECT * FROM T LIMIT 5", "SELECT * FROM T FOR UPDATE",
                              "SELECT * FROM T ORDER BY C OFFSET 2"})
        EXPECT_FALSE(pages(whole)) << whole;
    // A WHERE, ORDER or LIMIT inside a subquery is the subquery's.
    const auto nested = pages("SELECT * FROM T WHERE X IN (SELECT X FROM U ORDER BY X LIMIT 1)");
    ASSERT_TRUE(nested);
    EXPECT_TRUE(nested->seeksByKey);
}

}  // namespace
}  // namespace zd::server::testing
