// The exchange of libZActDocen.so against a scripted loopback peer: what goes on the wire
// and how each kind of answer becomes the result and error texts.
#include <gtest/gtest.h>

#include <ostream>

#include "academic/academic_test_environment.h"
#include "academic/act_docen_client.h"
#include "academic/loopback_http_server.h"

namespace zd::test {
namespace {

// The message mixes characters of two bytes in UTF-8 with an entity, so the byte comparison of the
// body fails if either is converted on the way.
const std::string kMessage =
    "<ACTUALIZA_CONTRATO><DNI>79123456</DNI><DEP_CODALF>Año &amp; ñ</DEP_CODALF>"
    "</ACTUALIZA_CONTRATO>";

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override { useAcademicTestEnvironment(); }
    ActDocenClient client;
};

TEST_F(ExchangeTest, PostsTheMessageWithOperationAndCredentialHeaders) {
    LoopbackHttpServer peer(LoopbackHttpServer::httpAnswer(
        200, "OK", "<RESPUESTA><CODIGO>0</CODIGO><ERROR></ERROR></RESPUESTA>"));
    const ActDocenAnswer answer = client.send(peer.url(), "ACTUALIZA_CONTRATO", "s3cr3t", kMessage);
    EXPECT_EQ(answer.result, "0");
    EXPECT_EQ(answer.error, "");

    // The peer stores a request before it answers, so the request is already there when send has
    // returned. The size is asserted because requests[0] is read next.
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    const ReceivedRequest& seen = requests[0];
    EXPECT_EQ(seen.requestLine, "POST /act HTTP/1.1");
    // The peer keeps header names in lower case. at() throws when a header is missing, which fails
    // the test.
    EXPECT_EQ(seen.headers.at("content-type"), "application/xml; charset=utf-8");
    EXPECT_EQ(seen.headers.at("x-operacion"), "ACTUALIZA_CONTRATO");
    EXPECT_EQ(seen.headers.at("authorization"), "Bearer s3cr3t");
    EXPECT_EQ(seen.body, kMessage);  // UTF-8, byte for byte
}

// An empty credential drops the Authorization header altogether, whereas an empty operation still
// travels as an X-Operacion header with an empty value.
TEST_F(ExchangeTest, EmptyCredentialSendsNoAuthorization) {
    LoopbackHttpServer peer(LoopbackHttpServer::httpAnswer(200, "OK", ""));
    client.send(peer.url(), "", "", kMessage);
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.count("authorization"), 0u);
    EXPECT_EQ(requests[0].headers.at("x-operacion"), "");
}

// Holds the whole HTTP answer the peer sends and the two texts the client must then report. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct AnswerCase {
    const char* name;
    std::string answer;
    std::string result;
    std::string error;
};

// Names the case in test listings instead of its bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

// Inherits SetUp and the client from ExchangeTest and adds the case as parameter, so each case
// runs with a client of its own.
class AnswerTest : public ExchangeTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, BecomesResultAndError) {
    LoopbackHttpServer peer(GetParam().answer);
    const ActDocenAnswer answer = client.send(peer.url(), "OP", "clave-secreta", kMessage);
    EXPECT_EQ(answer.result, GetParam().result);
    EXPECT_EQ(answer.error, GetParam().error);
    // Checked for each case, although only EchoedCredentialHidden has a peer that sends the
    // credential back.
    EXPECT_EQ(answer.error.find("clave-secreta"), std::string::npos);
    EXPECT_EQ(peer.requests().size(), 1u);  // a redirect is not followed
}

using H = LoopbackHttpServer;
// With status 200, CODIGO and ERROR become the two texts: entities are decoded, " 0 " is trimmed
// to "0", and a blank body or a missing element gives an empty text. In the cases with another
// status the result is the status number and the error is the status line plus what the body says,
// so a 503 carrying CODIGO 9 yields "503" and keeps only the ERROR text. White space in a quoted
// body shrinks to single spaces: "fallo", a line feed and three spaces, "grave" becomes "fallo
// grave".
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerTest,
    ::testing::Values(
        AnswerCase{"CodeWithError",
                   H::httpAnswer(200, "OK",
                                 "<RESPUESTA><CODIGO>7</CODIGO><ERROR>Timeout</ERROR></RESPUESTA>"),
                   "7", "Timeout"},
        AnswerCase{
            "DeclarationSpacesEntities",
            H::httpAnswer(200, "OK",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RESPUESTA>\n"
                          "  <CODIGO> 0 </CODIGO>\n  <ERROR>A &amp; B &lt;c&gt; &#241;</ERROR>\n"
                          "</RESPUESTA>\n"),
            "0", "A & B <c> ñ"},
        AnswerCase{"SelfClosingErrorMissingCode",
                   H::httpAnswer(200, "OK", "<RESPUESTA><ERROR/></RESPUESTA>"), "", ""},
        AnswerCase{"BlankBody", H::httpAnswer(200, "OK", " \r\n"), "", ""},
        AnswerCase{"NotAnAnswer", H::httpAnswer(200, "OK", "<html>\n  <b>hola</b>\n</html>"), "",
                   "Respuesta no válida del sistema académico: <html> <b>hola</b> </html>"},
        AnswerCase{"ServerErrorWithBody",
                   H::httpAnswer(500, "Internal Server Error", "fallo\n   grave"), "500",
                   "HTTP/1.1 500 Internal Server Error: fallo grave"},
        AnswerCase{
            "ServerErrorWithAnswer",
            H::httpAnswer(503, "Service Unavailable",
                          "<RESPUESTA><CODIGO>9</CODIGO><ERROR>Mantenimiento</ERROR></RESPUESTA>"),
            "503", "HTTP/1.1 503 Service Unavailable: Mantenimiento"},
        AnswerCase{"EchoedCredentialHidden",
                   H::httpAnswer(400, "Bad Request", "no acepto Bearer clave-secreta"), "400",
                   "HTTP/1.1 400 Bad Request: no acepto Bearer ***"},
        AnswerCase{"RedirectNotFollowed",
                   H::httpAnswer(302, "Found", "", "Location: http://127.0.0.2:9/otro\r\n"), "302",
                   "HTTP/1.1 302 Found"}),
    [](const auto& info) { return std::string(info.param.name); });

// The peer is here to prove a negative: it would accept and record a request, and none may reach
// it.
TEST_F(ExchangeTest, RefusesBadTargetsWithoutSending) {
    LoopbackHttpServer peer(H::httpAnswer(200, "OK", ""));
    struct Case {
        std::string url, service, credential, error;
    };
    // An empty expected error means that only the common prefix is compared. The line breaks in
    // the operation and in the credential would each add a header of their own if they were sent
    // as given.
    const std::vector<Case> cases = {
        {"", "OP", "k", "Error de comunicación: no se indicó la dirección del sistema académico"},
        {peer.url(), "OP\r\nX-Otra: 1", "k",
         "Error de comunicación: la dirección, la operación o la credencial contienen caracteres "
         "de control"},
        {peer.url(), "OP", "k\nX-Otra: 1", ""},  // same refusal; the credential is not shown
        {"file:///etc/hostname", "OP", "k", ""},
        {"ftp://127.0.0.1:" + std::to_string(peer.port()) + "/", "OP", "k", ""},
        // The credential never crosses the network in clear: plain http only to this machine.
        {"http://academico.invalid/docentes", "OP", "k",
         "Error de comunicación: la credencial del sistema académico solo se envía por https:// "
         "(o por http:// a este mismo equipo); corrija la dirección del servicio. No se envió "
         "nada."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " | " + c.service);
        const ActDocenAnswer answer = client.send(c.url, c.service, c.credential, kMessage);
        EXPECT_EQ(answer.result, "");
        EXPECT_TRUE(answer.error.starts_with("Error de comunicación: ")) << answer.error;
        if (!c.error.empty()) {
            EXPECT_EQ(answer.error, c.error);
        }
        // The refusal must not repeat the text smuggled in after the line break.
        EXPECT_EQ(answer.error.find("X-Otra"), std::string::npos);
    }
    // The second and third cases give this peer's valid address, so an empty list shows that they
    // were refused before a request went out.
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(ExchangeTest, NullArgumentsCountAsEmptyAndTextsAreReplacedByTheNextCall) {
    // Four null pointers must act as four empty texts, so the refusal is the one given for an
    // empty address in the test above.
    client.sendRaw(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(client.last().error,
              "Error de comunicación: no se indicó la dirección del sistema académico");
    LoopbackHttpServer peer(H::httpAnswer(200, "OK", "<RESPUESTA><CODIGO>0</CODIGO></RESPUESTA>"));
    // The same client is used again after a failure. This answer has no ERROR element, so the
    // error text can only be empty if the earlier refusal was cleared.
    const ActDocenAnswer answer = client.send(peer.url(), "OP", "k", kMessage);
    EXPECT_EQ(answer.result, "0");
    EXPECT_EQ(answer.error, "");
}

}  // namespace
}  // namespace zd::test
