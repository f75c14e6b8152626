/*
 * Exercises the text helpers in the `zd` namespace over UTF-8 strings: trimming, Spanish and
 * Latin-1 case mapping, counting code points, comma-separated lists, field name lists and UTF-16
 * conversion. Most cases are tables of input and expected output, with the input printed on
 * failure. Two tests check functions against each other instead: comparisons against upper-cased
 * copies, and joining against splitting.
 */
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Items = std::vector<std::string>;

namespace {

// Bytes of accented letters are 0x80 or more and turn negative where `char` is signed, so a plain
// `<= ' '` test would eat the "ñ". The UTF-8 no-break space (C2 A0) must stay for the same reason.
TEST(Text, TrimRemovesBlanksAndControlCharactersOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"  a b \t\r\n", "a b"},   {"\x01x\x1f", "x"}, {"ñ ", "ñ"},
        {" \xc2\xa0", "\xc2\xa0"}, {"", ""},           {" \t ", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(zd::trim(in), out) << in;
    EXPECT_EQ(zd::trimLeft("  a  "), "a  ");
    EXPECT_EQ(zd::trimRight("  a  "), "  a");
}

TEST(Text, CaseCoversSpanishAndLatin1Letters) {
    EXPECT_EQ(zd::upperCase("árbol ñandú über àèìòù ç x"), "ÁRBOL ÑANDÚ ÜBER ÀÈÌÒÙ Ç X");
    EXPECT_EQ(zd::lowerCase("ÁRBOL ÑANDÚ ÜBER Ç X"), "árbol ñandú über ç x");
    // "÷" (U+00F7) lies 0x20 above "×" (U+00D7), the same distance as between "ñ" and "Ñ", so a
    // blanket shift over the range would wrongly turn one sign into the other.
    EXPECT_EQ(zd::upperCase("÷ ß €"), "÷ ß €");  // not letters with a Latin-1 capital
    EXPECT_EQ(zd::lowerCase("×"), "×");
    EXPECT_TRUE(zd::sameText("Ñandú", "ÑANDÚ"));
    EXPECT_FALSE(zd::sameText("Nandu", "Ñandú"));
    EXPECT_TRUE(zd::startsWithText("Contrato", "con"));
    EXPECT_TRUE(zd::startsWithText("Área", "ár"));
    EXPECT_FALSE(zd::startsWithText("co", "con"));
}

// The comparisons must agree with comparing upper-cased copies, byte pairs and all.
TEST(Text, CaseInsensitiveComparisonAgreesWithUpperCasedCopies) {
    const std::vector<std::string> texts = {
        "", "a", "A", "ñ", "Ñ", "×", "÷", "é", "É", "\xC3", "a\xC3", "A\xC3", "\xC3\xC3", "Área",
        "ÁREA", "área", "aréa", "Nandu", "Ñandú", "ÑANDÚ", "cod_empl", "COD_EMPL",
        // Eight bytes and more: the letters' neighbours ('@' '[' '`' '{'), accents past them.
        "@[`{az_AZ", "`{@[AZ_az", "@[`{AZ_AZ", "nom_empl_largo", "NOM_EMPL_LARGO", "NOM_EMPL_LARGa",
        "apellidos_ñandú", "APELLIDOS_ÑANDÚ", "apellidos_nandu"};
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            EXPECT_EQ(zd::sameText(a, b), zd::upperCase(a) == zd::upperCase(b)) << a << " / " << b;
            if (zd::sameText(a, b)) {
                // Only equal texts are bound to equal hashes; different texts may collide, so
                // nothing is asserted for them.
                EXPECT_EQ(zd::sameTextHash(a), zd::sameTextHash(b)) << a << " / " << b;
            }
            // The prefix is cut by bytes, not letters: "ñ" starts with a lone "\xC3", because its
            // first byte alone matches.
            const bool prefix =
                a.size() >= b.size() && zd::upperCase(a.substr(0, b.size())) == zd::upperCase(b);
            EXPECT_EQ(zd::startsWithText(a, b), prefix) << a << " / " << b;
        }
    }
}

TEST(Text, CountsAndCutsCodePoints) {
    EXPECT_EQ(zd::charCount("año"), 3u);
    EXPECT_EQ(zd::charCount(""), 0u);
    EXPECT_EQ(zd::charCount("HERNÁN DARÍO VÉLEZ ARANGO"), 25u);  // past eight bytes
    // Eight letters of two bytes and one of three make 19 bytes but 9 code points.
    EXPECT_EQ(zd::charCount("ññññññññ€"), 9u);                   // two- and three-byte letters
    EXPECT_EQ(zd::leftChars("añoé", 2), "añ");
    EXPECT_EQ(zd::leftChars("añoé", 4), "añoé");
    EXPECT_EQ(zd::leftChars("ab", 5), "ab");
    EXPECT_EQ(zd::leftChars("ab", 0), "");
}

TEST(CommaText, Split) {
    // Blanks separate items like commas but never add empty ones, so "   " gives no items while
    // "," gives two. Inside quotes blanks and commas are text and a doubled quote stands for one;
    // a missing closing quote ends at the end of the text.
    const std::pair<const char*, Items> cases[] = {
        {R"("a b",c,,d e)", {"a b", "c", "", "d", "e"}},
        {"", {}},
        {"   ", {}},
        {",", {"", ""}},
        {"a,", {"a", ""}},
        {"a, ", {"a", ""}},
        {" a , b ", {"a", "b"}},
        {"a\tb", {"a", "b"}},
        {R"("x""y",z)", {"x\"y", "z"}},
        {R"("")", {""}},
        {R"("C:\A B","D")", {"C:\\A B", "D"}},
        {R"("open)", {"open"}},
        {R"("ab"cd)", {"ab", "cd"}},
    };
    for (const auto& [text, items] : cases) EXPECT_EQ(zd::splitCommaText(text), items) << text;
}

TEST(CommaText, JoinQuotesWhatWouldNotSplitBack) {
    const std::pair<Items, const char*> cases[] = {
        {{"Nro. Contrato", "Centro"}, R"("Nro. Contrato",Centro)"},
        {{"a", "", "b"}, R"(a,"",b)"},
        {{"say \"hi\""}, R"("say ""hi""")"},
        {{"x,y", "tab\there"}, "\"x,y\",\"tab\there\""},
        {{"a", "b"}, "a,b"},
        {{}, ""},
    };
    for (const auto& [items, text] : cases) {
        EXPECT_EQ(zd::joinCommaText(items), text);
        // Whatever is joined must split back into the same items, including the empty item and the
        // empty list.
        EXPECT_EQ(zd::splitCommaText(zd::joinCommaText(items)), items) << text;
    }
}

TEST(Text, SplitFieldNames) {
    EXPECT_EQ(zd::splitFieldNames(" A; B;;C ;"), (Items{"A", "B", "C"}));
    EXPECT_EQ(zd::splitFieldNames(""), Items{});
}

TEST(Text, Utf16RoundTripAndReplacement) {
    const std::string text = "año 𝄞 €";
    EXPECT_EQ(zd::toUtf16(text), u"año 𝄞 €");
    EXPECT_EQ(zd::fromUtf16(zd::toUtf16(text)), text);
    // The literal is broken in two because a hex escape takes every hex digit after it, and "b" is
    // one.
    EXPECT_EQ(zd::toUtf16("a\xff"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(zd::toUtf16("\xc3"), u"\uFFFD");            // cut sequence
    // Each byte of the overlong form gets its own replacement character.
    EXPECT_EQ(zd::toUtf16("\xc0\xaf"), u"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(zd::fromUtf16(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
