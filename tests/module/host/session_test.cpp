/*
 * Checks how the arguments of a load become the session's global variables, and the text helpers
 * behind that. storeSession is run on a complete set of arguments and on one whose company is no
 * number, and the globals are read afterwards. companyCodeFromText and splitVersionAndDate are
 * tested directly for their limits and odd inputs. The last test covers the BSTR functions, whose
 * strings carry their own length and are released by whoever allocated them.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "module/host/bstr.h"
#include "module/host/session_arguments.h"
#include "platform/core/error.h"
#include "suite/services/session.h"

namespace zd::module::host {
namespace {

// Most values differ from one another, so an argument stored in the wrong global shows up. The
// blanks around the alias and the third part of the version text are there to check that the first
// are kept and the second is dropped.
SessionArguments demoSession() {
    SessionArguments a;
    a.reserved = "ignorado";
    a.protocol = "SQLite";
    a.alias = " demo.db ";
    a.server = "servidor";
    a.user = "ADMIN";
    a.password = "clave secreta";
    a.company = "2";
    a.parameterLine = "p1 \"AND COD_CARG = 'DOC'\"";
    a.versionAndDate = "7.1.0;2026-01-15;sobrante";
    return a;
}

TEST(StoreSession, EveryArgumentLandsInItsGlobal) {
    // Old values are planted so that the checks on these two globals prove they were overwritten,
    // not merely that they were right already.
    suite::gStServerGUID = "{otro}";
    suite::gStPublicKeyToken = "otro";
    storeSession(demoSession());
    EXPECT_EQ(suite::gStProtocolo, "SQLite");
    EXPECT_EQ(suite::gStAliasCnx, " demo.db ");  // stored as it comes
    EXPECT_EQ(suite::gStParSrv, "servidor");
    EXPECT_EQ(suite::gStParUsu, "ADMIN");
    EXPECT_EQ(suite::gStParPas, "clave secreta");
    EXPECT_EQ(suite::gStParEmp, "2");
    EXPECT_EQ(suite::gStParHpv, "AND COD_CARG = 'DOC'");
    ASSERT_TRUE(suite::gSlParams.has_value());
    EXPECT_EQ(suite::gSlParams->lines(), std::vector<std::string>{"p1"});
    EXPECT_EQ(suite::gStVersionCliente, "7.1.0");
    EXPECT_EQ(suite::gStFechaCliente, "2026-01-15");
    EXPECT_EQ(suite::gStCodiUsua, "ADMIN");
    EXPECT_EQ(suite::gStCodiEmpr, "2");
    EXPECT_EQ(suite::gStServerGUID, "{A0DC9B96-E1E2-4983-8918-FA19F2B60E0F}");
    EXPECT_EQ(suite::gStServerName, "ZDiZoduv.ZDiZoduvDmr");
    EXPECT_EQ(suite::gStServerGUIDNet, "{8571F8B5-C0CE-4C2B-8B3B-A0132286B89E}");
    EXPECT_EQ(suite::gStServerNameNet, "ZDiZoduvBD.ZDiZoduv");
    EXPECT_EQ(suite::gStPublicKeyToken, "5b7d19e2a4c6f803");
}

// Storing comes before the number check, so after the error the globals already hold the new
// session, including the bad company text. The message must quote the offending value but never
// the password.
TEST(StoreSession, CompanyThatIsNoNumberFailsAfterStoring) {
    SessionArguments a = demoSession();
    a.company = "dos";
    try {
        storeSession(a);
        FAIL() << "se esperaba un error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("'dos'"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("clave secreta"), std::string::npos);
    }
    EXPECT_EQ(suite::gStParEmp, "dos");
}

// Surrounding blanks and a minus sign are accepted. 32767 is the largest value that fits and 32768
// the first that does not; empty text, hexadecimal and fractions throw.
TEST(CompanyCode, DecimalWithinSixteenBits) {
    EXPECT_EQ(companyCodeFromText(" 12 "), 12);
    EXPECT_EQ(companyCodeFromText("-3"), -3);
    EXPECT_EQ(companyCodeFromText("32767"), 32767);
    for (const char* bad : {"", "12a", "0x10", "32768", "1.5"})
        EXPECT_THROW(companyCodeFromText(bad), Error) << bad;
}

// For "1.0;2026-03-01;x;y" the version ends at the first semicolon and the date at the second, and
// the rest is ignored. A missing part comes back empty instead of failing.
TEST(VersionAndDate, SplitAtTheFirstTwoSemicolons) {
    struct Case {
        const char* text;
        const char* version;
        const char* date;
    };
    for (const Case& c : {Case{"1.0;2026-03-01", "1.0", "2026-03-01"},
                          Case{"1.0;2026-03-01;x;y", "1.0", "2026-03-01"}, Case{"1.0", "1.0", ""},
                          Case{"1.0;", "1.0", ""}, Case{";", "", ""}, Case{"", "", ""}}) {
        const ClientVersion v = splitVersionAndDate(c.text);
        EXPECT_EQ(v.version, c.version) << c.text;
        EXPECT_EQ(v.date, c.date) << c.text;
    }
}

TEST(Bstr, LengthPrefixedUtf16WithTerminator) {
    ZdBstr b = ZdSysAllocString(u"Nómina");
    ASSERT_NE(b, nullptr);
    std::uint32_t byteLength = 0;
    std::memcpy(&byteLength, reinterpret_cast<char*>(b) - 4, 4);
    // Six UTF-16 units of two bytes each make 12; the accented letter is one unit, and the
    // terminator is not counted.
    EXPECT_EQ(byteLength, 12u);
    EXPECT_EQ(ZdSysStringLen(b), 6u);
    EXPECT_EQ(b[6], u'\0');
    EXPECT_EQ(bstrText(b), u"Nómina");
    ZdSysFreeString(b);

    // The text contains a null character, so its end is known from the stored length alone. The
    // expected view needs its explicit 3 for the same reason: without it, it would stop after "a".
    ZdBstr withNull = ZdSysAllocStringLen(u"a\0b", 3);
    EXPECT_EQ(bstrText(withNull), std::u16string_view(u"a\0b", 3));
    ZdSysFreeString(withNull);

    // Null stands for an absent string throughout: it reads as empty text of length 0, and freeing
    // it is allowed.
    EXPECT_EQ(ZdSysAllocString(nullptr), nullptr);
    EXPECT_EQ(bstrText(nullptr), u"");
    EXPECT_EQ(utf16Text(nullptr), u"");
    EXPECT_EQ(ZdSysStringLen(nullptr), 0u);
    ZdSysFreeString(nullptr);
}

}  // namespace
}  // namespace zd::module::host
