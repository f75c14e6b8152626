// The synchronisation history: a row for every outcome of a contract update, the retry of
// one contract and of every failed one.
#include <gtest/gtest.h>

#include "academic/academic_test_environment.h"
#include "academic/loopback_http_server.h"
#include "module/header/contract_retry.h"
#include "module/header/sync_history.h"
#include "save_fixture.h"

namespace zd::test {
namespace {

using module::SyncAttempt;
using module::SyncResult;

// Code and error go into the body as given, without escaping, so neither may hold markup. In these
// tests "0" is an acceptance and "7" a refusal.
std::string peerAnswer(const std::string& code, const std::string& error) {
    return LoopbackHttpServer::httpAnswer(
        200, "OK",
        "<RESPUESTA><CODIGO>" + code + "</CODIGO><ERROR>" + error + "</ERROR></RESPUESTA>");
}

class SyncHistoryTest : public SaveTest {
protected:
    // A skip raised in the base SetUp returns only from that method, so it has to be asked for
    // here before going on.
    void SetUp() override {
        SaveTest::SetUp();
        if (IsSkipped()) return;
        useAcademicTestEnvironment();
    }
    // Posting is what sends the contract update, so the error of a refused or unanswered one comes
    // out of this call. The area is part of the message: a new one makes a new message.
    void saveHeader(int position, const std::string& area) {
        editHeader(position);
        header().setFieldValue("COD_AREA", area);
        header().post();
    }
    // Rows come newest first, and only for kTeacher in company 1: headers 1 and 2 of the fixture,
    // not header 3.
    std::vector<SyncAttempt> history(const std::string& contract) {
        return module::SyncHistory(*connection).contractHistory(1, kTeacher, contract);
    }
    std::vector<SyncResult> results(const std::string& contract) {
        std::vector<SyncResult> found;
        for (const SyncAttempt& a : history(contract)) found.push_back(a.result);
        return found;
    }
    // Nothing listens on this port, so a request ends in a communication error, without any answer
    // code.
    std::string unreachable() {
        return "http://127.0.0.1:" + std::to_string(unusedLoopbackPort()) + "/docentes";
    }
};

TEST_F(SyncHistoryTest, EveryOutcomeIsARowAndTheCredentialIsInNone) {
    LoopbackHttpServer answering(peerAnswer("0", "Sin novedad"));
    configureAcademicService(answering.url(), "ACTUALIZA_CONTRATO", "clave-secreta");
    saveHeader(1, "A01");  // sent
    saveHeader(1, "A01");  // the same message: not sent
    LoopbackHttpServer refusing(peerAnswer("7", "Contrato bloqueado"));
    configureAcademicService(refusing.url(), "ACTUALIZA_CONTRATO", "clave-secreta");
    // The new area keeps this save from being taken as unchanged, as the second one was; the
    // request has to reach the peer to be refused.
    EXPECT_NE(refusal([&] { saveHeader(1, "A02"); }), "");  // refused
    configureAcademicService(unreachable(), "ACTUALIZA_CONTRATO", "clave-secreta");
    EXPECT_NE(refusal([&] { saveHeader(1, "A03"); }), "");  // no answer

    const std::vector<SyncAttempt> rows = history("9");
    // An assertion that stops the test, because the rows are indexed below.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(results("9"), (std::vector<SyncResult>{SyncResult::Failed, SyncResult::Refused,
                                                     SyncResult::Unchanged, SyncResult::Sent}));
    const SyncAttempt& sent = rows[3];
    EXPECT_EQ(sent.user, "PRUEBA");
    EXPECT_EQ(sent.company, 1);
    EXPECT_EQ(sent.teacher, kTeacher);
    EXPECT_EQ(sent.contract, "9");
    EXPECT_EQ(sent.url, answering.url());
    EXPECT_EQ(sent.service, "ACTUALIZA_CONTRATO");
    // The stored message is byte for byte the body the peer received.
    EXPECT_EQ(sent.message, answering.requests().at(0).body);
    EXPECT_EQ(sent.answer, "0(Sin novedad)");
    // The unchanged row still keeps the message that was built, though no request carried it.
    EXPECT_EQ(rows[2].message, sent.message);
    EXPECT_EQ(module::syncResultText(rows[2].result), "no enviado: sin cambios");
    EXPECT_EQ(rows[1].answer, "7(Contrato bloqueado)");
    EXPECT_EQ(rows[1].message, refusing.requests().at(0).body);
    // Only the start is compared, since the rest is the cause of the communication error. No code
    // stands before the bracket, unlike "7(Contrato bloqueado)".
    EXPECT_TRUE(rows[0].answer.starts_with("(Error de comunicación: ")) << rows[0].answer;
    EXPECT_GT(rows[0].when.days, sent.when.days - 1);
    // Numbers must rise with each later row but may leave gaps: after 3, both 4 and 6 pass.
    EXPECT_GE(rows[0].number, rows[1].number + 1);

    // Joining the columns lets one LIKE search them all for the credential; the operator || binds
    // tighter than LIKE.
    const Value leaks = scalar(
        "SELECT COUNT(*) FROM NM_HSDOC WHERE COD_USUA || COD_EMPL || NRO_CONT || WES_URLU || "
        "WES_SERV || MEN_ENVI || RES_SINC || TXT_RESP LIKE '%clave-secreta%'");
    EXPECT_EQ(leaks.asInteger(), 0);
    // The history is the database's: another connection reads it after this one is gone.
    auto later = openConnection();
    EXPECT_EQ(module::SyncHistory(*later).contractHistory(1, kTeacher, "9").size(), 4u);
}

TEST_F(SyncHistoryTest, AMissingLibraryOrAnUnbuildableMessageIsAFailedRow) {
    if (onPostgres())
        GTEST_SKIP() << "the date it needs is past what PostgreSQL holds for this system";
    configureAcademicService(unreachable());
    dm->academicLibrary_ = "libZActDocenAusente.so";
    // Not wrapped in refusal: a missing library leaves a failed row, but the save itself must go
    // through without an error.
    saveHeader(1, "A02");
    // With the real library back, the next failure can only come from building the message, not
    // from loading.
    dm->academicLibrary_ = module::kActDocenLibrary;
    expireBeyondYear9999();
    header().close();  // the contract is read again with its header
    EXPECT_NE(refusal([&] { saveHeader(1, "A03"); }), "");
    const std::vector<SyncAttempt> rows = history("9");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].result, SyncResult::Failed);
    EXPECT_EQ(rows[1].answer, "No se pudo cargar la biblioteca libZActDocenAusente.so.");
    EXPECT_EQ(rows[0].result, SyncResult::Failed);
    // The failure came before there was a message, so the column is empty.
    EXPECT_EQ(rows[0].message, "");
}

TEST_F(SyncHistoryTest, RetrySendsTheStoredStateEvenWhenUnchanged) {
    LoopbackHttpServer answering(peerAnswer("0", ""));
    configureAcademicService(answering.url());
    saveHeader(1, "A01");
    // An ordinary save of this same state would be recorded as unchanged; a retry sends it again.
    const module::UpdateResult again = module::retryContractUpdate(*dm, kTeacher, "9");
    EXPECT_EQ(again.result, SyncResult::Sent);
    EXPECT_TRUE(again.shown.has_value());
    ASSERT_EQ(answering.requests().size(), 2u);
    EXPECT_EQ(answering.requests()[1].body, answering.requests()[0].body);
    EXPECT_EQ(results("9"), (std::vector<SyncResult>{SyncResult::Sent, SyncResult::Sent}));

    // What it needs missing, or no service: refused before anything is sent or recorded.
    exec("UPDATE NM_DHODO SET COD_AREA = NULL WHERE NRO_CONT = '9'");
    EXPECT_NE(refusal([&] {
                  module::retryContractUpdate(*dm, kTeacher, "9");
              }).find("es requerida para la Sincronización de Docentes."),
              std::string::npos);
    removeAcademicService();
    // Contract "10" is still complete, so the missing service is the only reason left to refuse.
    // Contract "9" has just lost its area and would leave the cause open.
    EXPECT_EQ(refusal([&] { module::retryContractUpdate(*dm, kTeacher, "10"); }),
              "La empresa no tiene configurado el servicio de sincronización de docentes.");
    EXPECT_EQ(answering.requests().size(), 2u);
    EXPECT_EQ(history("9").size(), 2u);
}

TEST_F(SyncHistoryTest, RetryAllSendsEveryContractWhoseLastAttemptFailed) {
    configureAcademicService(unreachable());
    EXPECT_NE(refusal([&] { saveHeader(1, "A02"); }), "");
    EXPECT_NE(refusal([&] { saveHeader(2, "A02"); }), "");
    module::SyncHistory company(*connection);
    // One entry for each contract, "9" and "10", and none for company 2.
    ASSERT_EQ(company.lastFailures(1).size(), 2u);
    EXPECT_TRUE(company.lastFailures(2).empty());

    LoopbackHttpServer answering(peerAnswer("0", ""));
    configureAcademicService(answering.url());
    std::vector<std::pair<int, int>> steps;
    // The callback is told the progress once before the first contract and once after each: (0,
    // 2), (1, 2), (2, 2).
    const module::RetryAllOutcome outcome = module::retryFailedUpdates(*dm, [&](int done, int all) {
        steps.emplace_back(done, all);
        return true;
    });
    EXPECT_EQ(outcome.sent, 2);
    EXPECT_TRUE(outcome.failures.empty());
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(answering.requests().size(), 2u);
    // The failed rows are now followed by a sent one, and only the last attempt counts. The same
    // SyncHistory object sees the change, so it reads the database at each call.
    EXPECT_TRUE(company.lastFailures(1).empty());
}

}  // namespace
}  // namespace zd::test
