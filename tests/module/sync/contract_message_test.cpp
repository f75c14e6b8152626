// The contract-update message built from a contract record and the header's values.
#include <expat.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "module/sync/contract_message.h"
#include "platform/core/format_settings.h"

namespace zd::module {
namespace {

// A complete record that gives a valid message. The contract number and the pay type carry
// trailing blanks on purpose, so the trimming is exercised by every test that starts from it. Each
// call returns a new record, which the tests may change freely.
TDocente sampleDocente() {
    TDocente d;
    d.COD_EMPL = 79123456;
    d.NRO_CONT = "C-0001      ";
    d.IND_ACTI = "A";
    d.COD_CENT = "01";
    d.COD_AREA = "MAT";
    d.COD_DPTO = "CIEN";
    d.COD_CADO = 3;
    d.TIP_REMU = "C ";
    d.FEC_INIC = DateTime::fromDate(2026, 2, 1);
    d.FEC_FINA = DateTime::fromDate(2026, 11, 30);
    return d;
}

// The format settings are shared by the whole process and some tests change them. Saving them
// before and restoring them after each test keeps one test's date format out of the next.
class ContractMessageTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = formatSettings(); }
    // The accessor gives a reference, so this assignment writes the shared settings back. It also
    // runs after a failed assertion, which a restore at the end of a test body would not.
    void TearDown() override { formatSettings() = saved_; }
    FormatSettings saved_;
};

TEST_F(ContractMessageTest, WholeMessage) {
    const TDocente d = sampleDocente();
    // The only test that fixes the order of the elements and the absence of anything between them.
    // Flag "A" becomes 1, pay type "C " becomes TCO, and 1 February 2026 is written with the day
    // first.
    EXPECT_EQ(contractUpdateMessage(d, d.COD_CADO, d.NRO_CONT),
              "<ACTUALIZA_CONTRATO><DNI>79123456</DNI><SAA_CODNUM>1</SAA_CODNUM>"
              "<CEN_CODNUM>01</CEN_CODNUM><DEP_CODALF>CIEN</DEP_CODALF>"
              "<ACO_CODALF>MAT</ACO_CODALF><CTG_CODALF>3</CTG_CODALF>"
              "<DED_CODNUM>TCO</DED_CODNUM><DATALTA>01/02/2026</DATALTA>"
              "<DATBAJA>30/11/2026</DATBAJA><CON_CODNUM>C-0001</CON_CODNUM>"
              "</ACTUALIZA_CONTRATO>");
}

struct MessageCase {
    const char* name;
    std::function<void(TDocente&)> change;
    // Given with both its tags, so the value must match whole: an expected 77 is not satisfied by
    // 770 or by 77 with blanks around it.
    std::string expectedElement;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the save and restore of the format settings from the plain fixture and adds the parameter,
// which TEST_P needs.
class MessageElementTest : public ContractMessageTest,
                           public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageElementTest, Element) {
    TDocente d = sampleDocente();
    // The change must come before the message is built, because the category and the contract
    // number are read from the record as arguments of that call.
    GetParam().change(d);
    const std::string message = contractUpdateMessage(d, d.COD_CADO, d.NRO_CONT);
    EXPECT_NE(message.find(GetParam().expectedElement), std::string::npos) << message;
}

// The letters are matched exactly: "a" is not active, and "c" is passed on as it is instead of
// becoming TCO, like any unlisted pay type. Pay type and contract number lose their blanks, while
// the centre keeps them. In element text the quotes stay as they are. An empty date gives an empty
// element, not a missing one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageElementTest,
    ::testing::Values(
        MessageCase{"Inactive", [](TDocente& d) { d.IND_ACTI = "I"; },
                    "<SAA_CODNUM>0</SAA_CODNUM>"},
        MessageCase{"ActiveFlagIsExact", [](TDocente& d) { d.IND_ACTI = "a"; },
                    "<SAA_CODNUM>0</SAA_CODNUM>"},
        MessageCase{"Hourly", [](TDocente& d) { d.TIP_REMU = "H "; },
                    "<DED_CODNUM>HOC</DED_CODNUM>"},
        MessageCase{"HalfTime", [](TDocente& d) { d.TIP_REMU = "M "; },
                    "<DED_CODNUM>MET</DED_CODNUM>"},
        MessageCase{"PartTime", [](TDocente& d) { d.TIP_REMU = "P "; },
                    "<DED_CODNUM>TPA</DED_CODNUM>"},
        MessageCase{"LowerCaseC", [](TDocente& d) { d.TIP_REMU = "c "; },
                    "<DED_CODNUM>c</DED_CODNUM>"},
        MessageCase{"OtherPayType", [](TDocente& d) { d.TIP_REMU = "X "; },
                    "<DED_CODNUM>X</DED_CODNUM>"},
        MessageCase{"EmptyPayType", [](TDocente& d) { d.TIP_REMU = " "; },
                    "<DED_CODNUM></DED_CODNUM>"},
        MessageCase{"CentreUntrimmed", [](TDocente& d) { d.COD_CENT = " 01  "; },
                    "<CEN_CODNUM> 01  </CEN_CODNUM>"},
        MessageCase{"ContractNumberTrimmed", [](TDocente& d) { d.NRO_CONT = "  77        "; },
                    "<CON_CODNUM>77</CON_CODNUM>"},
        MessageCase{"DepartmentEscaped", [](TDocente& d) { d.COD_DPTO = "I&D<1>"; },
                    "<DEP_CODALF>I&amp;D&lt;1&gt;</DEP_CODALF>"},
        MessageCase{"AreaEscapedQuotesKept", [](TDocente& d) { d.COD_AREA = "A\"B'&"; },
                    "<ACO_CODALF>A\"B'&amp;</ACO_CODALF>"},
        MessageCase{"LargeWholeIdentification", [](TDocente& d) { d.COD_EMPL = 1012345678901; },
                    "<DNI>1012345678901</DNI>"},
        MessageCase{"NoExpiryDate", [](TDocente& d) { d.FEC_FINA = DateTime(); },
                    "<DATBAJA></DATBAJA>"},
        MessageCase{"Category", [](TDocente& d) { d.COD_CADO = -12; },
                    "<CTG_CODALF>-12</CTG_CODALF>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContractMessageTest, FollowsTheWorkstationFormats) {
    formatSettings().shortDate = "yyyy-MM-dd";
    formatSettings().decimalSeparator = ',';
    formatSettings().thousandSeparator = '.';
    const TDocente d = sampleDocente();
    const std::string message = contractUpdateMessage(d, d.COD_CADO, d.NRO_CONT);
    // The dates follow the workstation's format but the identification does not: with "." as
    // thousand separator it is still 79123456, not 79.123.456.
    EXPECT_NE(message.find("<DNI>79123456</DNI>"), std::string::npos) << message;
    EXPECT_NE(message.find("<DATALTA>2026-02-01</DATALTA><DATBAJA>2026-11-30</DATBAJA>"),
              std::string::npos)
        << message;
}

// The message as an XML reader sees it: the root's name and each child's name and text, in
// order; nullopt when the message is not a well-formed document.
struct ReadMessage {
    std::string root;
    // A vector of pairs rather than a map, so that the order of the elements and any repeated name
    // are part of the comparison.
    std::vector<std::pair<std::string, std::string>> fields;
};

// Expat calls plain functions, so the handlers capture nothing and reach the result through the
// user data pointer.
std::optional<ReadMessage> readWithExpat(const std::string& message) {
    struct State {
        ReadMessage read;
        // 0 outside the document, 1 inside the root, 2 inside a field.
        int depth = 0;
    } state;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* user, const XML_Char* name, const XML_Char**) {
            auto& s = *static_cast<State*>(user);
            if (++s.depth == 1) s.read.root = name;
            // The entry starts with empty text, so an empty element is still listed and the text
            // handler has an entry to append to.
            if (s.depth == 2) s.read.fields.emplace_back(name, "");
        },
        [](void* user, const XML_Char*) { --static_cast<State*>(user)->depth; });
    XML_SetCharacterDataHandler(parser, [](void* user, const XML_Char* text, int length) {
        auto& s = *static_cast<State*>(user);
        // Expat may hand over one text in several pieces, for instance around a reference, so each
        // is appended. The text has no closing zero; its length must be used.
        if (s.depth == 2) s.read.fields.back().second.append(text, length);
    });
    // XML_TRUE marks this as the last piece, so an element left open is an error and not a wait
    // for more input.
    const bool wellFormed = XML_Parse(parser, message.data(), static_cast<int>(message.size()),
                                      XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (!wellFormed) return std::nullopt;
    return state.read;
}

// What we send reads back, field by field, as the values we meant, whatever they hold.
TEST_F(ContractMessageTest, AnXmlReaderGetsEveryValueBack) {
    formatSettings().shortDate = "dd<MM>&yyyy";
    TDocente d = sampleDocente();
    d.COD_CENT = " <01> ";
    // The text already holds "&amp;" as data. Its ampersand has to be escaped again, or the reader
    // would give back a bare "&".
    d.COD_DPTO = "I&D &amp; \"uno\" 'dos'";
    // "]]>" may not stand in element text as it is, and the CDATA opening must arrive as
    // characters instead of starting a section.
    d.COD_AREA = "]]> <![CDATA[x]]>";
    d.TIP_REMU = "< ";
    // An XML reader turns a raw carriage return and line feed into one line feed, so "\r" survives
    // only if sent as a character reference. The literal is split before "fin" because the "f"
    // would otherwise be read as part of the hexadecimal escape.
    const std::string contract =
        "Año\r\n\tñ€\x01\x1F\x7F\xEF\xBF\xBE"
        "fin";
    const auto read = readWithExpat(contractUpdateMessage(d, -7, contract));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->root, "ACTUALIZA_CONTRATO");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"DNI", "79123456"},
        {"SAA_CODNUM", "1"},
        {"CEN_CODNUM", " <01> "},
        {"DEP_CODALF", "I&D &amp; \"uno\" 'dos'"},
        {"ACO_CODALF", "]]> <![CDATA[x]]>"},
        {"CTG_CODALF", "-7"},
        {"DED_CODNUM", "<"},
        {"DATALTA", "01<02>&2026"},
        {"DATBAJA", "30<11>&2026"},
        // Tab, line feed and carriage return arrive as they are; the control characters XML
        // cannot carry, and U+FFFE, are left out.
        {"CON_CODNUM",
         "Año\r\n\tñ€\x7F"
         "fin"},
    };
    EXPECT_EQ(read->fields, expected);
}

TEST_F(ContractMessageTest, HeaderValuesAreTheOnesSent) {
    const TDocente d = sampleDocente();
    // The record holds category 3 and contract "C-0001"; the arguments win over both, and the
    // contract number is trimmed here too.
    const std::string message = contractUpdateMessage(d, 9, "C-0099 ");
    EXPECT_NE(message.find("<CTG_CODALF>9</CTG_CODALF>"), std::string::npos);
    EXPECT_NE(message.find("<CON_CODNUM>C-0099</CON_CODNUM>"), std::string::npos);
}

}  // namespace
}  // namespace zd::module
