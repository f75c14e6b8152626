// The contract update through the real libZActDocen.so, found by name beside the test
// binary, against a loopback academic peer; and the library missing or incomplete.
#include <gtest/gtest.h>

#include <stdexcept>

#include "academic/academic_test_environment.h"
#include "academic/loopback_http_server.h"
#include "module/sync/contract_sync.h"
#include "platform/core/error.h"

namespace zd::module {
namespace {

using test::LoopbackHttpServer;

// Ends with a blank, and the expected success text adds " (0)", so two blanks stand before the
// code.
const std::string kDone = "La sincronización del docente se realizó correctamente. ";
// Every synchronisation error starts with this line; the detail follows after the CR LF.
const std::string kFailed = "Error Sincronizando el Contrato del Docente.\r\n";
const std::string kMessage = "<ACTUALIZA_CONTRATO><DNI>79123456</DNI></ACTUALIZA_CONTRATO>";

std::string answerWith(const std::string& code, const std::string& error) {
    return LoopbackHttpServer::httpAnswer(
        200, "OK",
        "<RESPUESTA><CODIGO>" + code + "</CODIGO><ERROR>" + error + "</ERROR></RESPUESTA>");
}

// Turns the outcome into text: the message of a zd::Error, or "(no error)" when nothing is thrown,
// so a failure that does not happen shows up as a plain mismatch. Other exception types are not
// caught here and fail the test.
std::string failureText(const std::function<void()>& action) {
    try {
        action();
    } catch (const zd::Error& e) {
        return e.message();
    }
    return "(no error)";
}

class ContractSyncTest : public ::testing::Test {
protected:
    void SetUp() override { test::useAcademicTestEnvironment(); }
};

TEST_F(ContractSyncTest, SendsThroughTheLibraryAndReportsSuccess) {
    LoopbackHttpServer peer(answerWith("0", ""));
    // The three settings are the address, the operation and the credential. The last two travel as
    // the x-operacion header and as a bearer token, and the body is the message unchanged.
    const auto text = sendContractUpdate({peer.url(), "ACTUALIZA_CONTRATO", "clave"}, kMessage);
    EXPECT_EQ(text, kDone + " (0)");
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, kMessage);
    EXPECT_EQ(requests[0].headers.at("x-operacion"), "ACTUALIZA_CONTRATO");
    EXPECT_EQ(requests[0].headers.at("authorization"), "Bearer clave");
}

TEST_F(ContractSyncTest, LibraryFailureBecomesTheSyncError) {
    LoopbackHttpServer peer(answerWith("7", "Timeout"));
    EXPECT_EQ(failureText([&] {
                  sendContractUpdate({peer.url(), "OP", "clave"}, kMessage);
              }),
              kFailed + "7(Timeout)");
}

TEST_F(ContractSyncTest, NoAnswerBecomesTheSyncError) {
    const std::string url = "http://127.0.0.1:" + std::to_string(test::unusedLoopbackPort()) + "/";
    const std::string text = failureText([&] {
        sendContractUpdate({url, "OP", "clave"}, kMessage);
    });
    // The text in between gives the cause of the failed connection and is left open; only the
    // fixed opening and the closing parenthesis are compared.
    EXPECT_TRUE(text.starts_with(kFailed + "(Error de comunicación: ")) << text;
    EXPECT_TRUE(text.ends_with(")")) << text;
}

TEST_F(ContractSyncTest, MissingLibrarySkipsWithoutMessage) {
    // A library that cannot be found means there is nothing to send with: the result is nullopt
    // and no error is raised. One that loads but lacks the entry point raises the synchronisation
    // error, as the next test shows.
    const ContractSync sync("libZActDocenNoInstalada.so");
    EXPECT_EQ(sync.sendContractUpdate({"http://127.0.0.1:9/", "OP", "clave"}, kMessage),
              std::nullopt);
}

TEST_F(ContractSyncTest, LibraryWithoutTheEntryPointsIsAnError) {
    const ContractSync sync("libm.so.6");  // present on every workstation, lacks ActDocenCntr
    EXPECT_EQ(failureText([&] {
                  sync.sendContractUpdate({"http://127.0.0.1:9/", "OP", "k"}, kMessage);
              }),
              kFailed + "No se encontró el punto de entrada ActDocenCntr en libm.so.6.");
}

TEST_F(ContractSyncTest, LibraryNameIsNeverAPath) {
    // The file name alone would be accepted; the "./" in front makes it a path, which the
    // constructor rejects before any message is sent.
    EXPECT_THROW(ContractSync("./libZActDocen.so"), std::invalid_argument);
}

}  // namespace
}  // namespace zd::module
