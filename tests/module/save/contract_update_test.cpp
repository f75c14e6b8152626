// The after-save contract update through the real libZActDocen.so: against the demo
// academic system (`zdserver academic`) and against a scripted loopback peer.
#include <gtest/gtest.h>

#include "academic/academic_test_environment.h"
#include "academic/loopback_http_server.h"
#include "platform/core/error.h"
#include "save_fixture.h"
#include "support/academic_server_process.h"

namespace zd::test {
namespace {

// The trailing space belongs to the text: with " (0)" appended, the expected dialog has two spaces
// before the parenthesis.
const std::string kDone = "La sincronización del docente se realizó correctamente. ";

// The message of header 1 with the given area and department codes.
std::string firstHeaderMessage(const std::string& area = "A01",
                               const std::string& department = "D01") {
    // The literals mirror the rows the fixture inserts for header 1: centre "C01 " with its
    // trailing space, category 3, and the dates 15 January and 15 December 2024 as day/month/year.
    // Changing those rows means changing this text. The two arguments go in as given, so a caller
    // expecting reserved characters passes them already escaped.
    return "<ACTUALIZA_CONTRATO><DNI>79123456</DNI><SAA_CODNUM>1</SAA_CODNUM>"
           "<CEN_CODNUM>C01 </CEN_CODNUM><DEP_CODALF>" +
           department +
           "</DEP_CODALF>"
           "<ACO_CODALF>" +
           area +
           "</ACO_CODALF><CTG_CODALF>3</CTG_CODALF>"
           "<DED_CODNUM>HOC</DED_CODNUM><DATALTA>15/01/2024</DATALTA>"
           "<DATBAJA>15/12/2024</DATBAJA><CON_CODNUM>9</CON_CODNUM></ACTUALIZA_CONTRATO>";
}

// The HTTP status is 200 even for a refusal, so only CODIGO and ERROR tell the cases apart. Both
// are pasted in without escaping.
std::string peerAnswer(const std::string& code, const std::string& error) {
    return LoopbackHttpServer::httpAnswer(
        200, "OK",
        "<RESPUESTA><CODIGO>" + code + "</CODIGO><ERROR>" + error + "</ERROR></RESPUESTA>");
}

class ContractUpdateTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // again before more setup runs.
        if (IsSkipped()) return;
        useAcademicTestEnvironment();
    }

    // Edits header 1, assigns the given fields and saves it.
    void saveFirstHeader(const std::vector<std::pair<std::string, std::string>>& values = {}) {
        // Editing must begin before the fields are assigned. An exception from post() is let
        // through, so tests that expect a refusal wrap this call in refusal().
        editHeader(1);
        for (const auto& [name, value] : values) header().setFieldValue(name, value);
        header().post();
    }
};

TEST_F(ContractUpdateTest, SaveSendsTheContractToTheDemoAcademicSystem) {
    AcademicServerProcess academic(0);
    configureAcademicService(academic.baseUrl() + "docentes");
    saveFirstHeader();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"information: " + kDone + " (0)"});
    // The log holds one line per message received and is not emptied between saves, so the second
    // check below expects both messages in order.
    EXPECT_EQ(academic.logText(), firstHeaderMessage() + "\n");
    const std::string report = academic.output();
    EXPECT_NE(report.find("operación=ACTUALIZA_CONTRATO"), std::string::npos) << report;
    EXPECT_EQ(report.find("zd-demo-2026"), std::string::npos) << report;

    // Codes holding XML's reserved characters arrive as the same codes, escaped.
    saveFirstHeader({{"COD_DPTO", "I+D & <1>"}});
    // The dialogs are not cleared in this test either, hence 2. The department "I+D & <1>" is
    // expected on the wire as "I+D &amp; &lt;1&gt;", the plus sign unchanged.
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(academic.logText(), firstHeaderMessage() + "\n" +
                                      firstHeaderMessage("A01", "I+D &amp; &lt;1&gt;") + "\n");
}

TEST_F(ContractUpdateTest, TheLibrarysAnswerDecidesWhatTheUserIsTold) {
    // An empty `shown` stands for no dialog, and an empty `failure` for a save that raises
    // nothing.
    struct Case {
        std::string area, answer, shown, failure;
    };
    const std::string emptyAnswer =
        kDone + "\n\rPero la respuesta del sistema fue vacía. Por favor verifique. ";
    // Each case has its own area code, so its message differs from the one before, and the stored
    // column proves that this pass's save reached the table.
    const std::vector<Case> cases = {
        {"A1", peerAnswer("0", "Sin novedad"), "information: " + kDone + " (0)", ""},
        {"A2", LoopbackHttpServer::httpAnswer(200, "OK", ""), "information: " + emptyAnswer, ""},
        {"A3", peerAnswer("7", "Timeout"), "",
         "Error Sincronizando el Contrato del Docente.\r\n7(Timeout)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        // A new peer in each pass makes requests() count that pass alone.
        LoopbackHttpServer peer(c.answer);
        configureAcademicService(peer.url(), "ACTUALIZA_CONTRATO", "clave-prueba");
        dialogs.shown.clear();
        // For A3 the code and the error of the answer are joined as "7(Timeout)" after the fixed
        // first line.
        EXPECT_EQ(refusal([&] { saveFirstHeader({{"COD_AREA", c.area}}); }), c.failure);
        EXPECT_EQ(dialogs.shown,
                  c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
        // The header stays stored whatever the academic system said.
        EXPECT_EQ(header().state(), db::DataSetState::Browse);
        EXPECT_EQ(storedColumn("COD_AREA", kTeacher, "9").asString(), c.area);
        const auto requests = peer.requests();
        // This has to be an ASSERT, because the checks below index the first request.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].body, firstHeaderMessage(c.area));
        EXPECT_EQ(requests[0].headers.at("x-operacion"), "ACTUALIZA_CONTRATO");
        EXPECT_EQ(requests[0].headers.at("authorization"), "Bearer clave-prueba");
    }
}

TEST_F(ContractUpdateTest, SendsOnlyWhenTheServiceIsConfigured) {
    // The peer already listens but no service row names it, so a request that was sent to it
    // anyway would be counted.
    LoopbackHttpServer peer(peerAnswer("0", ""));
    saveFirstHeader();
    EXPECT_TRUE(peer.requests().empty());
    EXPECT_TRUE(dialogs.shown.empty());

    // The contract data is the same as in the save above, so the one request also shows that a
    // save without a service does not mark its message as sent.
    configureAcademicService(peer.url());
    saveFirstHeader();
    EXPECT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The comparison is with the last message sent for the contract, not with all earlier ones: areas
// A01, A01, A02, A01 give 1, 1, 2 and 3 requests. A save that sends nothing shows no dialog
// either.
TEST_F(ContractUpdateTest, AnIdenticalMessageIsSentOncePerContract) {
    LoopbackHttpServer peer(peerAnswer("0", ""));
    configureAcademicService(peer.url());
    saveFirstHeader();
    saveFirstHeader();  // new edit stamps, same message
    EXPECT_EQ(peer.requests().size(), 1u);
    EXPECT_EQ(dialogs.shown.size(), 1u);

    saveFirstHeader({{"COD_AREA", "A02"}});  // a changed message goes again
    saveFirstHeader({{"COD_AREA", "A01"}});  // and so does the earlier one after it
    EXPECT_EQ(peer.requests().size(), 3u);

    // saveFirstHeader() would go back to header 1, so the edit and post are written out for header
    // 2, which brings both counts from 3 to 4.
    showHeader(2);  // another contract of the same teacher has its own message
    header().edit();
    header().post();
    EXPECT_EQ(peer.requests().size(), 4u);
    EXPECT_EQ(dialogs.shown.size(), 4u);
}

// The contract data stays the same throughout, so only the failure and the change of URL can
// account for the messages being sent again. All three peers live to the end, which lets the last
// check confirm that the first one got nothing more.
TEST_F(ContractUpdateTest, AFailedUpdateOrANewAddressSendsAgain) {
    LoopbackHttpServer failing(peerAnswer("7", "Timeout"));
    configureAcademicService(failing.url());
    EXPECT_NE(refusal([&] { saveFirstHeader(); }), "");

    LoopbackHttpServer answering(peerAnswer("0", ""));
    configureAcademicService(answering.url());
    saveFirstHeader();
    EXPECT_EQ(answering.requests().size(), 1u);

    // The same message for another academic system is not the one already sent.
    LoopbackHttpServer moved(peerAnswer("0", ""));
    configureAcademicService(moved.url());
    saveFirstHeader();
    EXPECT_EQ(moved.requests().size(), 1u);
    EXPECT_EQ(failing.requests().size(), 1u);
}

TEST_F(ContractUpdateTest, WithoutTheLibraryNothingIsSentOrShown) {
    LoopbackHttpServer peer(peerAnswer("0", ""));
    configureAcademicService(peer.url());
    // The service is configured, so the library name is the only thing that keeps the message
    // back. The save itself must still succeed.
    dm->academicLibrary_ = "libZActDocenAusente.so";
    EXPECT_EQ(refusal([&] { saveFirstHeader({{"COD_AREA", "A02"}}); }), "");
    EXPECT_TRUE(peer.requests().empty());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(storedColumn("COD_AREA", kTeacher, "9").asString(), "A02");
}

TEST_F(ContractUpdateTest, NoAnswerIsTheSyncErrorAndTheHeaderStaysStored) {
    // Nothing listens on this port, so the connection fails before any answer exists.
    configureAcademicService("http://127.0.0.1:" + std::to_string(unusedLoopbackPort()) +
                             "/docentes");
    const std::string failure = refusal([&] { saveFirstHeader({{"COD_AREA", "A02"}}); });
    // With no answer there is no code, so the parenthesis follows the line break directly, unlike
    // "7(Timeout)". Only the start is compared, as the rest describes the communication error.
    EXPECT_TRUE(failure.starts_with(
        "Error Sincronizando el Contrato del Docente.\r\n(Error de comunicación: "))
        << failure;
    EXPECT_EQ(storedColumn("COD_AREA", kTeacher, "9").asString(), "A02");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ContractUpdateTest, AValueTheMessageCannotHoldIsTheSyncError) {
    if (onPostgres())
        GTEST_SKIP() << "the date it needs is past what PostgreSQL holds for this system";
    LoopbackHttpServer peer(peerAnswer("0", ""));
    configureAcademicService(peer.url());
    // The date is changed while the header set is still closed; saveFirstHeader() opens it
    // afterwards.
    expireBeyondYear9999();
    const std::string failure = refusal([&] { saveFirstHeader({{"COD_AREA", "A02"}}); });
    EXPECT_TRUE(failure.starts_with("Error Sincronizando el Contrato del Docente.\r\n")) << failure;
    // Some cause must follow the fixed line, but its wording is left open. The empty request list
    // then shows that the failure came before anything was sent.
    EXPECT_GT(failure.size(),
              std::string("Error Sincronizando el Contrato del Docente.\r\n").size());
    EXPECT_TRUE(peer.requests().empty());
    EXPECT_EQ(storedColumn("COD_AREA", kTeacher, "9").asString(), "A02");
}

}  // namespace
}  // namespace zd::test
