// "Copiar horario": every line through the typed checks, its questions once before any
// transaction, and the lines, the header's totals and the expiry date all or none.
#include <gtest/gtest.h>

#include <functional>

#include "lines_fixture.h"
#include "module/lines/schedule_copy.h"
#include "platform/core/text.h"

namespace zd::test {
namespace {

using module::BatchOutcome;
using module::CopyTarget;

// Adds a typed source schedule, a valid target for the next term and a count of stored lines.
// Tests change one part of that target to reach a refusal or a clash.
class ScheduleCopyTest : public LinesTest {
protected:
    // Two typed lines of the first term of 2024 on contract "8" (3 + 0 and 2 + 1 hours),
    // saved as a clerk saves them.
    void typeSourceLines() {
        openHeader(kTeacher, "8");
        for (const char* subject : {"MAT101", "FIS101"}) {
            const bool mathematics = std::string(subject) == "MAT101";
            // The lines are posted through the module, so their intensities come from the ranges:
            // 07:00 to 10:00 for MAT101, and 07:00 to 09:00 with 18:00 to 19:00 for FIS101.
            appendLine(mathematics ? 3 : 2, mathematics ? 0 : 1, date(2024, 6, 28));
            lines().setFieldValue("FEC_INIC", date(2024, 2, 1));
            lines().setFieldValue("COD_ASIG", subject);
            if (!mathematics) {
                // Both lines start at 07:00 within the same dates, so the second moves from day 2
                // to day 3.
                lines().setFieldValue("DIA_SEMA", "3");
                lines().setFieldValue("COD_CCOS", 10);
            }
            lines().post();
        }
        // Drops what the posts of the source lines showed, so that later checks see only the
        // dialogs of the copy.
        dialogs.shown.clear();
    }
    CopyTarget nextTerm(const std::string& contract = "7") {
        // The last date lies after the contract expiry of 2024-12-15, which is what raises the
        // question about moving it.
        return {contract, "2025-1", "C2", date(2025, 2, 3), date(2025, 6, 13)};
    }
    int storedLines(const std::string& contract) {
        return static_cast<int>(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE NRO_CONT = :C",
                                       {{"C", DataType::FixedString, contract}})
                                    .asInteger());
    }
};

TEST_F(ScheduleCopyTest, CopiesEveryLineWithTheNewTermAndRunsTheEffectsOnce) {
    typeSourceLines();
    dialogs.shown.clear();
    dialogs.answers = {true};  // move the contract's expiry
    const BatchOutcome outcome = module::copySchedule(*dm, nextTerm());
    EXPECT_EQ(outcome.saved, 2);
    EXPECT_TRUE(outcome.refusals.empty());

    EXPECT_EQ(trim(header().fieldValue("NRO_CONT").asString()), "7");  // the copy is shown
    EXPECT_EQ(lines().recordCount(), 2);
    // Reads the stored rows directly from the connection, sorted by subject, so row 0 is FIS101.
    const server::ResultSet copied = connection->open(
        "DtsPGeneral",
        "SELECT COD_ASIG, PER_ACAD, NUM_CICL, FEC_INIC, FEC_FINA, HIN_DIUR, HFI_DIUR, INT_DIUR, "
        "INT_NOCT, COD_CCOS, ACT_USUA FROM NM_DDHOD WHERE NRO_CONT = '7' ORDER BY COD_ASIG",
        {});
    ASSERT_EQ(copied.rows.size(), 2u);
    const std::vector<Value>& fis = copied.rows[0];
    EXPECT_EQ(trim(fis[0].asString()), "FIS101");
    EXPECT_EQ(trim(fis[1].asString()), "2025-1");
    EXPECT_EQ(trim(fis[2].asString()), "C2");
    EXPECT_EQ(fis[3], Value(date(2025, 2, 3)));
    EXPECT_EQ(fis[4], Value(date(2025, 6, 13)));
    EXPECT_EQ(fis[5], Value(time(7, 0)));
    // The source range of 2 hours from 07:00 is kept, while the dates, period and cycle are those
    // of the target.
    EXPECT_EQ(fis[6], Value(time(9, 0)));
    EXPECT_EQ(fis[7], Value(2));
    EXPECT_EQ(fis[8], Value(1));
    EXPECT_EQ(fis[9], Value(10));
    EXPECT_EQ(trim(fis[10].asString()), "PRUEBA");
    EXPECT_EQ(storedLines("8"), 2);  // the source keeps its lines

    // 3 + 0 + 2 + 1 = 6 hours, and 21500.5 * 6 * 4 = 516012 as salary.
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(6));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(kCategoryValue * 6 * 4));
    EXPECT_EQ(questions().size(), 1u);  // one question for the whole copy
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(date(2025, 6, 13)));
}

TEST_F(ScheduleCopyTest, ARefusedLineLeavesNothingAndNamesEveryRefusal) {
    typeSourceLines();
    // A line stored before the cost centre was moved to another company.
    exec("UPDATE NM_DDHOD SET COD_CCOS = 30 WHERE COD_ASIG = 'FIS101'");
    // 4 and 99 fit no calculation, so a header touched by the refused copy would show.
    exec("UPDATE NM_DHODO SET HOR_SEMA = 4, SUE_BASI = 99 WHERE NRO_CONT = '7'");
    // Closing the set makes openHeader read the rows changed by SQL.
    header().close();
    openHeader(kTeacher, "8");
    dialogs.shown.clear();
    const BatchOutcome outcome = module::copySchedule(*dm, nextTerm());
    EXPECT_EQ(outcome.saved, 0);
    // Only FIS101 is refused, yet MAT101 is not stored either: one refusal stops the whole copy.
    ASSERT_EQ(outcome.refusals.size(), 1u);
    EXPECT_EQ(outcome.refusals[0].row, 1);  // the lines in the set's order: FIS101 first
    EXPECT_EQ(outcome.refusals[0].column, "Centro de Costo");
    EXPECT_EQ(outcome.refusals[0].message, "El Centro de Costo [30] ... No Existe.");
    EXPECT_EQ(module::refusalsText(outcome.refusals),
              "Fila 1, Centro de Costo: El Centro de Costo [30] ... No Existe.");

    EXPECT_EQ(storedLines("7"), 0);
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(4));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(99.0));
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(kExpiry));
    // The expiry question belongs to the effects of a save, so a refused copy never asks it.
    EXPECT_TRUE(dialogs.shown.empty());
    // After the refusal the source contract and its two lines are current again, and no
    // transaction stays open.
    EXPECT_EQ(trim(header().fieldValue("NRO_CONT").asString()), "8");
    EXPECT_EQ(lines().recordCount(), 2);
    EXPECT_FALSE(connection->inTransaction());
}

TEST_F(ScheduleCopyTest, RefusesAnIncompleteOrForeignTargetBeforeCopying) {
    typeSourceLines();
    CopyTarget noCycle = nextTerm();
    noCycle.cycle = " ";
    CopyTarget backwards = nextTerm();
    backwards.to = date(2025, 1, 1);
    const std::vector<std::pair<CopyTarget, std::string>> cases = {
        {noCycle, "Indique el contrato, el período académico y el ciclo del nuevo horario."},
        {backwards, "La fecha final del nuevo horario no puede ser anterior a la inicial."},
        {nextTerm("5"),  // a contract of another teacher
         "El contrato 5 del docente no tiene horario en la lista actual."},
    };
    for (const auto& [copyTarget, message] : cases) {
        const CopyTarget& target = copyTarget;  // a lambda may capture no structured binding
        SCOPED_TRACE(message);
        EXPECT_EQ(refusal([&] { module::copySchedule(*dm, target); }), message);
        EXPECT_EQ(trim(header().fieldValue("NRO_CONT").asString()), "8");
    }
    EXPECT_EQ(storedLines("7"), 0);
    EXPECT_EQ(storedLines("5"), 0);
}

// Scripted answers that note, for every question, whether a transaction was open.
class DialogsWatchingTransactions : public suite::ScriptedDialogs {
public:
    explicit DialogsWatchingTransactions(server::Connection& connection)
        : connection_(connection) {}
    std::vector<bool> askedInTransaction;
    bool confirm(const std::string& text) override {
        askedInTransaction.push_back(connection_.inTransaction());
        return ScriptedDialogs::confirm(text);
    }

private:
    server::Connection& connection_;
};

TEST_F(ScheduleCopyTest, TheClashQuestionIsAskedOnceBeforeAnyTransactionAndNoStoresNothing) {
    typeSourceLines();
    DialogsWatchingTransactions watching(*connection);
    suite::DialogsGuard guard{&watching};
    CopyTarget sameTerm = nextTerm("8");  // the same contract, dates that meet its own
    sameTerm.from = date(2024, 3, 1);
    const int headerSaves = counting.countOf("apply NM_DHODO");
    const int totals = counting.countOf("DtsPSumHorSema");

    watching.answers = {false};  // No to the clashes
    EXPECT_THROW(module::copySchedule(*dm, sameTerm), Abort);
    ASSERT_EQ(watching.shown.size(), 1u);
    EXPECT_EQ(watching.shown[0],
              "confirm: Hay 2 cruces con otras líneas del mismo docente:\n"
              "\n- Fila 1, Miercoles de 07:00 a 09:00: con Contrato 8, FIS101 Física mecánica, "
              "Miercoles de 07:00 a 09:00"
              "\n- Fila 2, Martes de 07:00 a 10:00: con Contrato 8, MAT101 Cálculo diferencial, "
              "Martes de 07:00 a 10:00"
              "\n\n¿Desea guardar las líneas de todos modos?");
    EXPECT_EQ(storedLines("8"), 2);
    EXPECT_EQ(counting.countOf("apply NM_DHODO"), headerSaves);
    EXPECT_EQ(lines().recordCount(), 2);
    EXPECT_EQ(trim(header().fieldValue("NRO_CONT").asString()), "8");

    watching.shown.clear();
    watching.answers = {true, false};  // Yes to the clashes, No to the expiry date
    const BatchOutcome outcome = module::copySchedule(*dm, sameTerm);
    EXPECT_EQ(outcome.saved, 2);
    EXPECT_EQ(watching.shown.size(), 2u);  // the clashes, then the expiry date
    EXPECT_EQ(watching.askedInTransaction, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(storedLines("8"), 4);
    EXPECT_EQ(headerColumn(kTeacher, "8", "HOR_SEMA"), Value(12));
    EXPECT_EQ(contractExpiry(kTeacher, "8"), Value(kExpiry));
    EXPECT_EQ(counting.countOf("DtsPSumHorSema"), totals + 1);  // the totals once for the batch
}

// What the header refuses with the new totals refuses the whole copy: no line, no total and
// no expiry date is stored, although the clerk agreed to move it.
TEST_F(ScheduleCopyTest, ARefusalOfTheNewTotalsStoresNothingAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"the header's checks",
         [&] {  // the academic service needs the header's centre, area and department
             exec("INSERT INTO GN_WEBSE VALUES (1, 'D', 'http://127.0.0.1:9/', 'X', 'clave')");
         },
         "Horario: La información de Centro,Area,Departamento es requerida para la "
         "Sincronización de Docentes."},
        {"weekly hours past their column",
         [&] { insertLine(kTeacher, "7", 32000, 765, Value(date(2024, 5, 1))); },
         "Horario: El valor 32771 está fuera del rango permitido (-32768 a 32767)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM GN_WEBSE");
        exec("DELETE FROM NM_DDHOD");
        header().close();
        typeSourceLines();
        c.arrange();
        exec("UPDATE NM_DHODO SET HOR_SEMA = 4, SUE_BASI = 99 WHERE NRO_CONT = '7'");
        header().close();
        openHeader(kTeacher, "8");
        const int before = storedLines("7");
        dialogs.shown.clear();
        dialogs.answers = {true};  // move the expiry date
        const BatchOutcome outcome = module::copySchedule(*dm, nextTerm());
        EXPECT_EQ(outcome.saved, 0);
        EXPECT_EQ(module::refusalsText(outcome.refusals), c.refusal);
        EXPECT_EQ(questions().size(), 1u);
        EXPECT_EQ(storedLines("7"), before);
        EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(4));
        EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(99.0));
        EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(kExpiry));
        EXPECT_FALSE(connection->inTransaction());
        EXPECT_EQ(trim(header().fieldValue("NRO_CONT").asString()), "8");
        EXPECT_EQ(header().state(), db::DataSetState::Browse);
        EXPECT_EQ(header().fieldValue("HOR_SEMA"), headerColumn(kTeacher, "8", "HOR_SEMA"));
    }
}

// The connection to the server is lost in the middle of a copy of three lines: the first,
// already sent, went with the transaction, and the third is not stored on its own.
TEST_F(ScheduleCopyTest, ALostConnectionStoresNothing) {
    if (!onPostgres()) GTEST_SKIP() << "a lost connection is a PostgreSQL server's";
    typeSourceLines();
    appendLine(1, 0, date(2024, 6, 28));  // a third line, on Thursday
    lines().setFieldValue("DIA_SEMA", "4");
    lines().post();
    class Cutting : public RequestLogConnection {
    public:
        using RequestLogConnection::RequestLogConnection;
        std::function<void()> beforeSecondLine;
        int linesApplied = 0;
        server::ApplyResult apply(const std::string& provider,
                                  const server::Change& change) override {
            if (change.table == "NM_DDHOD" && ++linesApplied == 2 && beforeSecondLine)
                beforeSecondLine();
            return RequestLogConnection::apply(provider, change);
        }
        // The lines one by one, so that the connection is lost between two of them.
        std::vector<std::int64_t> insertAll(const std::string& provider,
                                            const server::NewRows& rows,
                                            std::size_t* refusedAt) override {
            return server::Connection::insertAll(provider, rows, refusedAt);
        }
    } cutting(connection.get());
    const Value backend = scalar("SELECT pg_backend_pid()");
    auto administrator = openConnection();
    cutting.beforeSecondLine = [&] {
        administrator->open("DtsPGeneral", "SELECT pg_terminate_backend(:P, 10000)",
                            {{"P", DataType::Integer, backend}});
    };
    DCOMCnction.attach(&cutting);
    dialogs.answers = {true};
    const BatchOutcome outcome = module::copySchedule(*dm, nextTerm());
    EXPECT_EQ(outcome.saved, 0);
    ASSERT_EQ(outcome.refusals.size(), 1u);
    EXPECT_EQ(outcome.refusals[0].row, 2);
    EXPECT_TRUE(outcome.refusals[0].message.starts_with("Se perdió la conexión"))
        << outcome.refusals[0].message;
    EXPECT_EQ(storedLines("7"), 0);
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(0));
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(kExpiry));
}

}  // namespace
}  // namespace zd::test
