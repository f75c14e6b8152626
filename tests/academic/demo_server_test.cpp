// The whole path: libZActDocen.so against the built `zdserver academic`.
#include <gtest/gtest.h>

#include "academic/academic_test_environment.h"
#include "academic/act_docen_client.h"
#include "support/academic_server_process.h"

namespace zd::test {
namespace {

using namespace std::chrono_literals;

// The two spaces after 01 and the escaped ampersand are deliberate test data: the log comparisons
// below hold only if the message arrives and is kept exactly as sent, neither trimmed nor
// unescaped.
const std::string kContract =
    "<ACTUALIZA_CONTRATO><DNI>79123456</DNI><SAA_CODNUM>1</SAA_CODNUM>"
    "<CEN_CODNUM>01  </CEN_CODNUM><DEP_CODALF>CIEN&amp;TEC</DEP_CODALF>"
    "<ACO_CODALF>MAT</ACO_CODALF><CTG_CODALF>3</CTG_CODALF><DED_CODNUM>TCO</DED_CODNUM>"
    "<DATALTA>01/02/2026</DATALTA><DATBAJA>30/11/2026</DATBAJA>"
    "<CON_CODNUM>C-0001</CON_CODNUM></ACTUALIZA_CONTRATO>";

class DemoServerTest : public ::testing::Test {
protected:
    // Runs before each test body, so the proxy and timeout settings are in place before a server
    // is started or a message sent.
    void SetUp() override { useAcademicTestEnvironment(); }
    ActDocenClient client;
};

TEST_F(DemoServerTest, AcceptsTheContractAndKeepsIt) {
    AcademicServerProcess server(0);
    const ActDocenAnswer answer =
        client.send(server.baseUrl(), "ACTUALIZA_CONTRATO", "zd-demo-2026", kContract);
    EXPECT_EQ(answer.result, "0");
    EXPECT_EQ(answer.error, "");
    // The log holds each message followed by one line feed, so a single exchange gives exactly the
    // contract and "\n".
    EXPECT_EQ(server.logText(), kContract + "\n");
    const auto line = server.nextLine(120s);  // printed before it answered
    // Stops the test here when no line came, because the next checks dereference the optional.
    ASSERT_TRUE(line);
    EXPECT_NE(line->find(kContract), std::string::npos);
    // The printed line shows the message but must not reveal the credential it came with.
    EXPECT_EQ(line->find("zd-demo-2026"), std::string::npos);
}

TEST_F(DemoServerTest, RefusesWrongCredentialOperationAndMessage) {
    // The server gets a credential of its own, so the one accepted in the test above is now the
    // wrong one.
    AcademicServerProcess server(0, {"--credential", "otra-clave"});
    struct Case {
        std::string service, credential, message, result, error;
    };
    // Each case spoils one thing and keeps the rest valid, so the answer can be traced to it: the
    // credential gives 401, the operation name 400, and a DNI of 7.5, which is not a whole number,
    // 400 as well.
    const std::vector<Case> cases = {
        {"ACTUALIZA_CONTRATO", "zd-demo-2026", kContract, "401",
         "HTTP/1.1 401 Unauthorized: Credencial no válida"},
        {"BORRA_CONTRATO", "otra-clave", kContract, "400",
         "HTTP/1.1 400 Bad Request: Operación desconocida: BORRA_CONTRATO"},
        {"ACTUALIZA_CONTRATO", "otra-clave",
         "<ACTUALIZA_CONTRATO><DNI>7.5</DNI></ACTUALIZA_CONTRATO>", "400",
         "HTTP/1.1 400 Bad Request: Mensaje no válido: DNI no es un número entero"},
    };
    // One server takes all the cases, so its log grows in their order; the check after the loop
    // depends on that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const ActDocenAnswer answer =
            client.send(server.baseUrl(), c.service, c.credential, c.message);
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.error, c.error);
    }
    // Every message received is kept, also the refused ones.
    EXPECT_EQ(server.logText(), kContract + "\n" + kContract + "\n" +
                                    "<ACTUALIZA_CONTRATO><DNI>7.5</DNI></ACTUALIZA_CONTRATO>\n");
}

// The message sent is valid both times, so the answers come from the options alone: code 7 and
// "Timeout" arrive unchanged as result and error, and an empty reply leaves both empty instead of
// being told as a failure. Each block ends its server before the next one starts.
TEST_F(DemoServerTest, ScriptedReplies) {
    {
        AcademicServerProcess server(0, {"--reply-code", "7", "--reply-error", "Timeout"});
        const ActDocenAnswer answer =
            client.send(server.baseUrl(), "ACTUALIZA_CONTRATO", "zd-demo-2026", kContract);
        EXPECT_EQ(answer.result, "7");
        EXPECT_EQ(answer.error, "Timeout");
    }
    {
        AcademicServerProcess server(0, {"--reply-empty"});
        const ActDocenAnswer answer =
            client.send(server.baseUrl(), "ACTUALIZA_CONTRATO", "zd-demo-2026", kContract);
        EXPECT_EQ(answer.result, "");
        EXPECT_EQ(answer.error, "");
    }
}

}  // namespace
}  // namespace zd::test
