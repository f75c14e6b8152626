// The academic system's answers as the clerk is told them: each answer is served by a
// loopback peer, read by the real libZActDocen.so, classified for the history and turned
// into the information text or the error the module shows.
#include <gtest/gtest.h>

#include <ostream>

#include "academic/academic_test_environment.h"
#include "academic/loopback_http_server.h"
#include "module/sync/contract_attempt.h"

namespace zd::module {
namespace {

using test::LoopbackHttpServer;

// The text ends in a blank and the answer's part brings its own, so an accepted code 0 shows two
// blanks before "(0)". The comparison is exact, so both must stay.
const std::string kDone = "La sincronización del docente se realizó correctamente. ";
// Still a success: an answer without a code of its own counts as sent, and the clerk is only asked
// to check.
const std::string kEmpty =
    kDone + "\n\rPero la respuesta del sistema fue vacía. Por favor verifique. ";
// What follows is the code with the error in brackets, as in "7(Falta el área)", or the brackets
// alone when no code could be read.
const std::string kFailed = "Error Sincronizando el Contrato del Docente.\r\n";
// The peer gives its prepared answer whatever it receives, so this text has no influence on the
// outcome of a case.
const std::string kMessage = "<ACTUALIZA_CONTRATO><DNI>79123456</DNI></ACTUALIZA_CONTRATO>";

// The cases are aggregates filled by position, so the order of the members matters. Status comes
// last, with a default, so that only a case about another HTTP status has to give it.
struct AnswerCase {
    const char* name;
    std::string body;  // served with 200 OK unless status says otherwise
    SyncResult result;
    std::string told;  // the information text, or the error's text
    int status = 200;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// The error of an answer the library could not read: its body, white space collapsed.
std::string invalid(const std::string& summary) {
    // Nothing is collapsed here: the caller passes the text as it should be shown. The bodies used
    // below have no runs of white space, so each is passed unchanged.
    return kFailed + "(Respuesta no válida del sistema académico: " + summary + ")";
}

// Writes the byte order mark FF FE and then each unit with its low byte first: "ñ", U+00F1,
// becomes F1 00. The result is full of zero bytes, so it must travel as a std::string with its
// length; read as a C string, the text would end after its first character.
std::string utf16le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        // A unit has 16 bits, so the shift leaves one byte. A character outside the basic plane is
        // two units, and each is written by itself in the same way.
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

class AnswerCaseTest : public ::testing::TestWithParam<AnswerCase> {
protected:
    // Runs before each case, ahead of the first use of the library that reads the answer.
    void SetUp() override { test::useAcademicTestEnvironment(); }
};

TEST_P(AnswerCaseTest, IsToldToTheClerk) {
    const AnswerCase& c = GetParam();
    // Every status other than 200 is served with the reason "Unprocessable Entity", and the reason
    // is part of the text shown. A case with a status other than 422 would need its own reason
    // here.
    LoopbackHttpServer peer(LoopbackHttpServer::httpAnswer(
        c.status, c.status == 200 ? "OK" : "Unprocessable Entity", c.body));
    // A refusal or a failure comes back inside the result instead of being thrown, so one path
    // checks all the outcomes. The braces hold the address, the service and the credential, in
    // that order.
    const UpdateResult outcome =
        sendClassified(ContractSync(), {peer.url(), "ACTUALIZA_CONTRATO", "clave"}, kMessage);
    EXPECT_EQ(outcome.result, c.result);
    // The error's text is taken first and the information text only without an error. When both
    // are absent, "(nada)" makes the comparison fail with a readable value instead of reading an
    // empty optional.
    EXPECT_EQ(outcome.failure ? outcome.failure->message() : outcome.shown.value_or("(nada)"),
              c.told);
    // Exactly one request, also when the answer was refused or unreadable: sending does not repeat
    // itself.
    EXPECT_EQ(peer.requests().size(), 1u);
}

// Only a code directly under the root counts: the 9 inside DETALLE is passed over and the answer
// is treated as empty. Text is read after references, comments and outer blanks are resolved, so
// "&#x37;" is 7 and " 0" with a comment is 0. Two codes or markup inside the error make the
// document unreadable rather than a guess between values. With HTTP 422 the status replaces the
// document's code 7, and its error follows the status line. The closing lambda turns each name
// into a test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerCaseTest,
    ::testing::Values(
        AnswerCase{"AttributesOnCodeAndError",
                   "<RESPUESTA><CODIGO tipo=\"n\">7</CODIGO><ERROR lang=\"es\">Falta el "
                   "área</ERROR></RESPUESTA>",
                   SyncResult::Refused, kFailed + "7(Falta el área)"},
        AnswerCase{"CommentBeforeTheRoot",
                   "<!-- generado por el servidor --><RESPUESTA><CODIGO>0</CODIGO><ERROR/>"
                   "</RESPUESTA>",
                   SyncResult::Sent, kDone + " (0)"},
        AnswerCase{"ByteOrderMarkAndDeclaration",
                   "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<RESPUESTA><CODIGO>0</CODIGO></RESPUESTA>",
                   SyncResult::Sent, kDone + " (0)"},
        AnswerCase{"CdataIsText",
                   "<RESPUESTA><CODIGO>3</CODIGO><ERROR><![CDATA[Campo <DNI> & "
                   "fecha]]></ERROR></RESPUESTA>",
                   SyncResult::Refused, kFailed + "3(Campo <DNI> & fecha)"},
        AnswerCase{"InstructionsAndCommentsInside",
                   "<RESPUESTA><?traza id=\"1\"?><CODIGO> 0<!-- bien --> </CODIGO>"
                   "<ERROR><!-- nada --></ERROR></RESPUESTA><!-- fin -->",
                   SyncResult::Sent, kDone + " (0)"},
        AnswerCase{"References",
                   "<RESPUESTA><CODIGO>&#x37;</CODIGO><ERROR>&lt;Área&gt; &amp; "
                   "&quot;sección&quot; &apos;&#241;&apos;</ERROR></RESPUESTA>",
                   SyncResult::Refused, kFailed + "7(<Área> & \"sección\" 'ñ')"},
        AnswerCase{"PrefixedNamespace",
                   "<r:RESPUESTA xmlns:r=\"urn:academico\"><r:CODIGO>5</r:CODIGO>"
                   "<r:ERROR>Docente inexistente</r:ERROR></r:RESPUESTA>",
                   SyncResult::Refused, kFailed + "5(Docente inexistente)"},
        AnswerCase{"DefaultNamespace",
                   "<RESPUESTA xmlns=\"urn:academico\"><CODIGO>0</CODIGO></RESPUESTA>",
                   SyncResult::Sent, kDone + " (0)"},
        AnswerCase{"Utf16WithByteOrderMark",
                   utf16le(u"<RESPUESTA><CODIGO>8</CODIGO><ERROR>Año cerrado</ERROR>"
                           u"</RESPUESTA>"),
                   SyncResult::Refused, kFailed + "8(Año cerrado)"},
        AnswerCase{"Latin1Declared",
                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><RESPUESTA><CODIGO>2"
                   "</CODIGO><ERROR>A\xF1o cerrado</ERROR></RESPUESTA>",
                   SyncResult::Refused, kFailed + "2(Año cerrado)"},
        AnswerCase{"LineBreakBeforeTheDeclaration",
                   "\r\n<?xml version=\"1.0\"?><RESPUESTA><CODIGO>0</CODIGO></RESPUESTA>",
                   SyncResult::Sent, kDone + " (0)"},
        AnswerCase{"NestedCodeIsNotTheAnswers",
                   "<RESPUESTA><DETALLE><CODIGO>9</CODIGO></DETALLE></RESPUESTA>", SyncResult::Sent,
                   kEmpty},
        AnswerCase{"EmptyRoot", "<RESPUESTA/>", SyncResult::Sent, kEmpty},
        // Refused documents: the clerk sees what came back.
        AnswerCase{"EntityDeclarationsRefused",
                   "<!DOCTYPE RESPUESTA [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]>"
                   "<RESPUESTA><CODIGO>0</CODIGO><ERROR>&b;</ERROR></RESPUESTA>",
                   SyncResult::Failed,
                   invalid("<!DOCTYPE RESPUESTA [<!ENTITY a \"aaaa\"><!ENTITY b "
                           "\"&a;&a;&a;\">]><RESPUESTA><CODIGO>0</CODIGO><ERROR>&b;</ERROR>"
                           "</RESPUESTA>")},
        AnswerCase{"ExternalDocumentTypeRefused",
                   "<!DOCTYPE RESPUESTA SYSTEM \"file:///etc/passwd\"><RESPUESTA><CODIGO>0"
                   "</CODIGO></RESPUESTA>",
                   SyncResult::Failed,
                   invalid("<!DOCTYPE RESPUESTA SYSTEM \"file:///etc/passwd\"><RESPUESTA>"
                           "<CODIGO>0</CODIGO></RESPUESTA>")},
        AnswerCase{"UndefinedEntity", "<RESPUESTA><CODIGO>0</CODIGO>&nbsp;</RESPUESTA>",
                   SyncResult::Failed, invalid("<RESPUESTA><CODIGO>0</CODIGO>&nbsp;</RESPUESTA>")},
        AnswerCase{"Unclosed", "<RESPUESTA><CODIGO>0</CODIGO>", SyncResult::Failed,
                   invalid("<RESPUESTA><CODIGO>0</CODIGO>")},
        AnswerCase{"UnboundPrefix", "<r:RESPUESTA><r:CODIGO>0</r:CODIGO></r:RESPUESTA>",
                   SyncResult::Failed,
                   invalid("<r:RESPUESTA><r:CODIGO>0</r:CODIGO></r:RESPUESTA>")},
        AnswerCase{"TwoCodes", "<RESPUESTA><CODIGO>0</CODIGO><CODIGO>7</CODIGO></RESPUESTA>",
                   SyncResult::Failed,
                   invalid("<RESPUESTA><CODIGO>0</CODIGO><CODIGO>7</CODIGO></RESPUESTA>")},
        AnswerCase{"MarkupInsideTheError",
                   "<RESPUESTA><CODIGO>4</CODIGO><ERROR>Falta <b>área</b></ERROR></RESPUESTA>",
                   SyncResult::Failed,
                   invalid("<RESPUESTA><CODIGO>4</CODIGO><ERROR>Falta <b>área</b></ERROR>"
                           "</RESPUESTA>")},
        AnswerCase{"AnotherRoot", "<ANSWER><CODIGO>0</CODIGO></ANSWER>", SyncResult::Failed,
                   invalid("<ANSWER><CODIGO>0</CODIGO></ANSWER>")},
        // A refusal over HTTP: the status is the result, the document's error its detail.
        AnswerCase{"RefusedWithAttributes",
                   "<RESPUESTA><CODIGO tipo=\"n\">7</CODIGO><ERROR lang=\"es\">Falta el "
                   "área</ERROR></RESPUESTA>",
                   SyncResult::Refused,
                   kFailed + "422(HTTP/1.1 422 Unprocessable Entity: Falta el área)", 422}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zd::module
