// The contract update of a line save, a line delete, a copied schedule and an imported
// sheet goes to the academic system once, after the line's transaction has committed: the
// demo academic system (`zdserver academic --probe-db`) tries a write on the test's
// database while it answers, and sees no lock. With the academic system stopped, nothing
// the clerk did is lost: the lines, the header's totals and the expiry date are stored, the
// failure is a row of the history and the clerk can send it again from there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "academic/academic_test_environment.h"
#include "lines_fixture.h"
#include "module/composition/data_module_parts.h"
#include "module/header/contract_retry.h"
#include "module/header/header_rules.h"
#include "module/header/sync_history.h"
#include "module/lines/lines_csv.h"
#include "module/lines/schedule_copy.h"
#include "module/sync/contract_sync.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "support/academic_server_process.h"

namespace zd::test {
namespace {

using module::SyncAttempt;
using module::SyncResult;

const std::string kSent =
    "information: La sincronización del docente se realizó correctamente.  (0)";
const std::string kSyncError = "Error Sincronizando el Contrato del Docente.\r\n";

// The fixture's contracts with everything the academic system requires, and the demo
// academic system at hand.
class AcademicFixture : public LinesTest {
protected:
    void SetUp() override {
        LinesTest::SetUp();
        if (IsSkipped()) return;
        useAcademicTestEnvironment();
        exec(
            "UPDATE NM_DHODO SET COD_CENT = 'C01', COD_AREA = 'A01', COD_DPTO = 'D01'"
            " WHERE COD_EMPL = :T",
            {{"T", DataType::Float, kTeacher}});
    }

    // The demo academic system, trying a write on this test's database while it answers.
    std::unique_ptr<AcademicServerProcess> startAcademic() {
        return std::make_unique<AcademicServerProcess>(
            0, std::vector<std::string>{"--probe-db", target});
    }
    void configure(const std::string& url) {
        exec("DELETE FROM GN_WEBSE WHERE COD_EMPR = 1");
        exec("INSERT INTO GN_WEBSE VALUES (1, 'D', :URL, 'ACTUALIZA_CONTRATO', 'zd-demo-2026')",
             {{"URL", DataType::String, url}});
    }
    static std::vector<std::string> linesOf(const std::string& text) {
        std::vector<std::string> found;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) found.push_back(line);
        return found;
    }
    // What the academic system printed of its write probe, one entry per update received.
    static std::vector<std::string> probes(AcademicServerProcess& academic) {
        std::vector<std::string> found;
        for (const std::string& line : linesOf(academic.output()))
            if (line.starts_with("sonda de escritura: ")) found.push_back(line.substr(20));
        return found;
    }
};

// One operation of the clerk on contract "7" and what it leaves stored.
enum class Action { LineSave, LineDelete, Copy, Import };
struct Operation {
    const char* name;
    Action action;
    int lines, weeklyHours;
    DateTime expiry;  // the contract's afterwards (the fixture's is 2024-12-15)
};

const Operation kOperations[] = {
    {"LineSave", Action::LineSave, 1, 6, DateTime::fromDate(2024, 12, 15)},
    {"LineDelete", Action::LineDelete, 1, 4, DateTime::fromDate(2024, 12, 15)},
    {"CopyToTheNextTerm", Action::Copy, 2, 6, DateTime::fromDate(2025, 6, 13)},
    {"SheetImport", Action::Import, 2, 5, DateTime::fromDate(2025, 6, 20)},
};

class AfterCommitSyncTest : public AcademicFixture,
                            public ::testing::WithParamInterface<Operation> {
protected:
    // What the operation needs stored, before the academic service is configured.
    void prepare() {
        if (GetParam().action == Action::LineDelete) {
            insertLine(kTeacher, "7", 3, 1);
            insertLine(kTeacher, "7", 3, 1);
        } else if (GetParam().action == Action::Copy) {
            // Two typed lines of the first term of 2024 on contract "8": 3 + 0 and 2 + 1 hours.
            openHeader(kTeacher, "8");
            for (const char* subject : {"MAT101", "FIS101"}) {
                const bool mathematics = std::string(subject) == "MAT101";
                appendLine(mathematics ? 3 : 2, mathematics ? 0 : 1, date(2024, 6, 28));
                lines().setFieldValue("COD_ASIG", subject);
                if (!mathematics) lines().setFieldValue("DIA_SEMA", "3");
                lines().post();
            }
        }
    }
    // Runs the operation as the clerk does (an expiry question answered Yes); the error it
    // raised, or that the batch reported after its commit; "" for none.
    std::string run() {
        dialogs.answers = {true};
        try {
            switch (GetParam().action) {
                case Action::LineSave:
                    openHeader(kTeacher, "7");
                    appendLine(4, 2);
                    lines().post();
                    return {};
                case Action::LineDelete:
                    openHeader(kTeacher, "7");
                    lines().remove();
                    return {};
                case Action::Copy:
                    return batchFailure(module::copySchedule(
                        *dm, {"7", "2025-1", "C2", date(2025, 2, 3), date(2025, 6, 13)}));
                case Action::Import:
                    openHeader(kTeacher, "7");
                    return batchFailure(module::importLinesCsv(
                        *dm,
                        "Día Semana;Asignatura;Hora Inicio Diurna;Hora Final Diurna;Hora Inicio "
                        "Nocturna;Hora Final Nocturna;Fecha Final\r\n"
                        "Lunes;MAT101;07:00;10:00;;;20/06/2025\r\n"
                        "3;FIS101;;;18:30;20:30;20/06/2025\r\n",
                        {"DIA_SEMA", "COD_ASIG", "HIN_DIUR", "HFI_DIUR", "HIN_NOCT", "HFI_NOCT",
                         "FEC_FINA"}));
            }
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    }
    static std::string batchFailure(const module::BatchOutcome& outcome) {
        EXPECT_EQ(outcome.refusals.size(), 0u) << module::refusalsText(outcome.refusals);
        return outcome.afterCommitFailure ? outcome.afterCommitFailure->message() : "";
    }

    // What the operation leaves stored, whatever the academic system did.
    void expectStored() {
        const Operation& op = GetParam();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE NRO_CONT = '7'"), Value(op.lines));
        EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(op.weeklyHours));
        EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"),
                  Value(kCategoryValue * op.weeklyHours * 4));
        EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(op.expiry));
        EXPECT_EQ(lines().state(), db::DataSetState::Browse);
        EXPECT_EQ(header().state(), db::DataSetState::Browse);
        EXPECT_FALSE(connection->inTransaction());
    }
    std::vector<SyncAttempt> history() {
        return module::SyncHistory(*connection).contractHistory(1, kTeacher, "7");
    }
    std::vector<std::string> informationShown() const {
        std::vector<std::string> found;
        for (const std::string& shown : dialogs.shown)
            if (shown.starts_with("information: ")) found.push_back(shown);
        return found;
    }
};

TEST_P(AfterCommitSyncTest, SendsOnceAfterTheCommitWithNoLockHeld) {
    prepare();
    const auto academic = startAcademic();
    configure(academic->baseUrl());
    dialogs.shown.clear();

    EXPECT_EQ(run(), "");
    expectStored();
    // One update for the action, however often it saved the header, sent while another
    // workstation could write.
    const std::vector<std::string> received = linesOf(academic->logText());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(probes(*academic), std::vector<std::string>{"libre"});
    EXPECT_EQ(informationShown(), std::vector<std::string>{kSent});
    // The values as committed, the expiry date the same action moved among them.
    EXPECT_NE(received[0].find("<DATBAJA>" + dateToText(GetParam().expiry) + "</DATBAJA>"),
              std::string::npos)
        << received[0];
    const std::vector<SyncAttempt> rows = history();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].result, SyncResult::Sent);
    EXPECT_EQ(rows[0].message, received[0]);
}

TEST_P(AfterCommitSyncTest, WithTheAcademicSystemStoppedNothingIsLostAndTheClerkCanRetry) {
    prepare();
    std::string stoppedUrl;
    {
        const auto academic = startAcademic();
        stoppedUrl = academic->baseUrl();
    }  // stopped
    configure(stoppedUrl);
    dialogs.shown.clear();

    const std::string failure = run();
    EXPECT_TRUE(failure.starts_with(kSyncError + "(Error de comunicación: ")) << failure;
    expectStored();
    EXPECT_TRUE(informationShown().empty());
    std::vector<SyncAttempt> rows = history();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].result, SyncResult::Failed);

    // The academic system is back: the clerk sends the failed update from the history.
    const auto academic = startAcademic();
    configure(academic->baseUrl());
    const module::RetryAllOutcome retried =
        module::retryFailedUpdates(module::partOf<module::HeaderRules>(*dataModule), nullptr);
    EXPECT_EQ(retried.sent, 1) << (retried.failures.empty() ? "" : retried.failures[0]);
    EXPECT_EQ(linesOf(academic->logText()).size(), 1u);
    EXPECT_EQ(probes(*academic), std::vector<std::string>{"libre"});
    rows = history();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].result, SyncResult::Sent);
    EXPECT_EQ(rows[0].message, rows[1].message);
}

INSTANTIATE_TEST_SUITE_P(Operations, AfterCommitSyncTest, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

using AcademicProbeTest = AcademicFixture;

// A typed line keeps the order of its events: stored, the contract update told, then the
// expiry-date question. A failed update stops none of it; its error comes last.
TEST_F(AcademicProbeTest, ALineSaveTellsTheUpdateThenAsksAboutTheExpiryDate) {
    const std::string question =
        "confirm: Esta operacion cambia la fecha de vencimiento del "
        "contrato de 15/12/2024 a 20/06/2025 . Desea cambiarla ?";
    for (bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "stopped");
        std::unique_ptr<AcademicServerProcess> academic = startAcademic();
        configure(academic->baseUrl());
        if (!running) academic.reset();
        openHeader(kTeacher, "7");
        appendLine(2, 0, date(2025, 6, 20));
        lines().setFieldValue("DIA_SEMA", running ? "1" : "3");
        dialogs.shown.clear();
        dialogs.answers = {true};
        exec("UPDATE NM_CONTR SET FEC_VENC = :D WHERE NRO_CONT = '7'",
             {{"D", DataType::DateTime, kExpiry}});
        const std::string failure = refusal([&] { lines().post(); });
        if (running) {
            // The line's update, then, once the contract's date and the header's have moved,
            // the header's update carrying the new date.
            EXPECT_EQ(failure, "");
            EXPECT_EQ(dialogs.shown, (std::vector<std::string>{kSent, question, kSent}));
        } else {
            EXPECT_TRUE(failure.starts_with(kSyncError)) << failure;
            EXPECT_EQ(dialogs.shown, std::vector<std::string>{question});
        }
        EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(date(2025, 6, 20)));
        EXPECT_EQ(scalar("SELECT FEC_VENC FROM NM_DHODO WHERE NRO_CONT = '7'"),
                  Value(date(2025, 6, 20)));
        EXPECT_EQ(lines().state(), db::DataSetState::Browse);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE NRO_CONT = '7'"), Value(2));
}

// Scripted answers that let another workstation act while a question is open.
class DialogsWithInterruption : public suite::ScriptedDialogs {
public:
    std::function<void()> whileAsking;
    bool confirm(const std::string& text) override {
        if (whileAsking) whileAsking();
        return ScriptedDialogs::confirm(text);
    }
};

// The header's totals were saved inside the copy's transaction, then the copy rolled back
// (the contract was deactivated while the clerk was asked about its expiry date): nothing
// is sent and nothing is recorded.
TEST_F(AcademicProbeTest, ARolledBackCopySendsNothing) {
    openHeader(kTeacher, "8");
    appendLine(3, 0, date(2024, 6, 28));
    lines().post();
    const auto academic = startAcademic();
    configure(academic->baseUrl());
    DialogsWithInterruption interrupting;
    suite::DialogsGuard guard{&interrupting};
    interrupting.answers = {true};
    interrupting.whileAsking = [&] {
        openConnection()->execute("DtsPGeneral",
                                  "UPDATE NM_CONTR SET IND_ACTI = 'I' WHERE NRO_CONT = '7'", {});
    };
    const module::BatchOutcome outcome =
        module::copySchedule(*dm, {"7", "2025-1", "C2", date(2025, 2, 3), date(2025, 6, 13)});
    ASSERT_EQ(outcome.refusals.size(), 1u);
    EXPECT_TRUE(outcome.refusals[0].message.find("ya no está activo") != std::string::npos)
        << outcome.refusals[0].message;
    EXPECT_FALSE(outcome.afterCommitFailure);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE NRO_CONT = '7'"), Value(0));
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(0));
    EXPECT_EQ(academic->logText(), "");
    EXPECT_TRUE(module::SyncHistory(*connection).contractHistory(1, kTeacher, "7").empty());
    for (const std::string& shown : interrupting.shown)
        EXPECT_FALSE(shown.starts_with("information: ")) << shown;

    // Nothing of it is left waiting either: the next action sends only its own update.
    interrupting.whileAsking = nullptr;
    appendLine(1, 0);
    lines().setFieldValue("DIA_SEMA", "5");  // a Friday: no clash
    lines().post();
    const std::vector<std::string> received = linesOf(academic->logText());
    ASSERT_EQ(received.size(), 1u);
    EXPECT_NE(received[0].find("<CON_CODNUM>8</CON_CODNUM>"), std::string::npos) << received[0];
    EXPECT_TRUE(module::SyncHistory(*connection).contractHistory(1, kTeacher, "7").empty());
}

// The probe the tests above rely on sees a write transaction held while the academic
// system answers.
TEST_F(AcademicProbeTest, SeesALockHeldWhileTheAcademicSystemAnswers) {
    const auto academic = startAcademic();
    const module::AcademicConfig config{academic->baseUrl(), "ACTUALIZA_CONTRATO", "zd-demo-2026"};
    const std::string message =
        "<ACTUALIZA_CONTRATO><DNI>71234567</DNI><SAA_CODNUM>1</SAA_CODNUM>"
        "<CEN_CODNUM>C01</CEN_CODNUM><DEP_CODALF>D01</DEP_CODALF><ACO_CODALF>A01</ACO_CODALF>"
        "<CTG_CODALF>3</CTG_CODALF><DED_CODNUM>HOC</DED_CODNUM><DATALTA>15/01/2024</DATALTA>"
        "<DATBAJA>15/12/2024</DATBAJA><CON_CODNUM>7</CON_CODNUM></ACTUALIZA_CONTRATO>";
    connection->beginTransaction();
    exec("UPDATE NM_DHODO SET HOR_SEMA = 1 WHERE NRO_CONT = '7'");
    ASSERT_TRUE(module::ContractSync().exchange(config, message));
    connection->rollback();
    ASSERT_TRUE(module::ContractSync().exchange(config, message));
    const std::vector<std::string> seen = probes(*academic);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].starts_with("ocupada: ")) << seen[0];
    EXPECT_EQ(seen[1], "libre");
}

}  // namespace
}  // namespace zd::test
