// What saving, deleting and cancelling a line does to its header (weekly hours, base
// salary, the header refresh) and to its contract (the expiry date).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "lines_fixture.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "server/backends.h"

namespace zd::test {
namespace {

// Posts, removes and cancels lines under an open header, then compares the client's datasets with
// the stored rows. A save writes the line, locks the header's row, sums the intensities and saves
// weekly hours and base salary, all in one transaction. After that the contract's expiry date is
// compared with the latest last date among the lines, and a scripted dialog answers the question
// if they differ. A failure at the contract therefore leaves the line and the totals stored. The
// function below rebuilds that question's exact text from the two dates.
std::string expiryQuestion(DateTime from, DateTime to) {
    return "Esta operacion cambia la fecha de vencimiento del contrato de " + dateToText(from) +
           " a " + dateToText(to) + " . Desea cambiarla ?";
}

// Scripted dialogs that let another user act while the question is open.
class DialogsWithInterruption : public suite::ScriptedDialogs {
public:
    // May stay unset: an empty std::function tests false and is skipped, whereas calling it would
    // throw.
    std::function<void()> whileAsking;
    bool confirm(const std::string& text) override {
        // Runs before the scripted answer is returned, so the other user's change lands after the
        // question was raised and before the answer is acted on.
        if (whileAsking) whileAsking();
        return ScriptedDialogs::confirm(text);
    }
};

TEST_F(LinesTest, SavingTheOnlyLineWritesWeeklyHoursAndBaseSalaryInTwoHeaderSaves) {
    openHeader(kTeacher, "7");
    // Taken after the header is open, so the difference measured below belongs to the line's save
    // alone.
    const int headerSaves = counting.countOf("apply NM_DHODO");
    appendLine(4, 2);
    lines().post();

    EXPECT_EQ(counting.countOf("apply NM_DHODO"), headerSaves + 2);
    EXPECT_EQ(header().fieldValue("HOR_SEMA"), Value(6));
    // 4 day hours and 2 night hours make 6, and the salary is the category value times 6 times 4.
    EXPECT_EQ(header().fieldValue("SUE_BASI"), Value(kCategoryValue * 6 * 4));
    EXPECT_EQ(header().state(), db::DataSetState::Browse);
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(6));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(kCategoryValue * 6 * 4));
    EXPECT_EQ(trim(headerColumn(kTeacher, "7", "ACT_ESTA").asString()), "M");
    // No last date on the line: nothing asked, the contract untouched.
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(kExpiry));
}

TEST_F(LinesTest, TheTotalAddsEveryLineOfTheContractAndNoOtherContract) {
    insertLine(kTeacher, "7", 3, 0);
    insertLine(kTeacher, "8", 5, 5);       // same teacher, another contract
    insertLine(kOtherTeacher, "5", 9, 9);  // another teacher
    openHeader(kTeacher, "7");
    appendLine(2, 1);
    lines().post();
    // 3 + 0 from the stored line and 2 + 1 from the new one make 6. Counting contract 8 as well
    // would give 16.
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(6));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(kCategoryValue * 6 * 4));
    // Its line holds 10 hours, but that line was inserted directly and a save recomputes the open
    // header, so the stored total stays 0.
    EXPECT_EQ(headerColumn(kTeacher, "8", "HOR_SEMA"), Value(0));
}

TEST_F(LinesTest, AnEmptyCategoryValueGivesBaseSalaryZeroButTheHoursStillCount) {
    openHeader(kTeacher, "8");  // category 6 has no value
    appendLine(3, 0);
    lines().post();
    EXPECT_EQ(headerColumn(kTeacher, "8", "HOR_SEMA"), Value(3));
    // The missing category value gives a stored zero, not a null, while the 3 hours are written
    // regardless.
    EXPECT_EQ(headerColumn(kTeacher, "8", "SUE_BASI"), Value(0.0));
}

TEST_F(LinesTest, AnEmptyTotalLeavesTheHeaderAfterASaveAndZeroesItAfterADelete) {
    // Lines without night-time intensity: the sum of all of them is empty.
    exec(
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, INT_DIUR) VALUES (1, :T, '7', 3), (1, "
        ":T, '7', 2)",
        {{"T", DataType::Float, kTeacher}});
    // Values that the lines could not produce, so a header left alone can be told from one that
    // was recomputed. The day hours add up to 5, but the night hours are all null, their SUM is
    // null, and adding the two gives null.
    exec("UPDATE NM_DHODO SET HOR_SEMA = 9, SUE_BASI = 1000");
    openHeader(kTeacher, "7");
    const int headerSaves = counting.countOf("apply NM_DHODO");
    lines().edit();
    lines().setFieldValue("HOR_CONT", 4);
    lines().post();
    EXPECT_EQ(counting.countOf("apply NM_DHODO"), headerSaves);
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(9));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(1000.0));

    // One line remains, still without night hours, so the zeroes below come from the empty total
    // and not from an empty table.
    lines().remove();
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(0));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(0.0));
}

// The line's save and the header's totals are one transaction: a header refused by its own
// checks takes the line back with it, and the line stays in editing as typed.
TEST_F(LinesTest, AHeaderRefusedByItsChecksTakesTheLineBackAndKeepsEveryValueTyped) {
    // With the academic system configured, a header without centre, area and department
    // cannot be saved.
    exec(
        "INSERT INTO GN_WEBSE VALUES (1, 'D', 'http://127.0.0.1:9/docentes', 'ACTUALIZA', "
        "'clave')");
    // Inserted directly in the database, which skips the header's totals: HOR_SEMA stays 0
    // although a line of 2 hours is stored.
    insertLine(kTeacher, "7", 2, 0);
    // The second round relies on the first having stored nothing, as both expect the same single
    // line of 2 hours.
    for (bool newLine : {true, false}) {
        SCOPED_TRACE(newLine ? "new line" : "changed line");
        openHeader(kTeacher, "7");
        if (newLine) {
            appendLine(3, 0, date(2025, 3, 14));
        } else {
            lines().edit();
            lines().setFieldValue("HIN_DIUR", time(7, 0));
            lines().setFieldValue("HFI_DIUR", time(11, 0));  // 4 hours
        }
        // Read before the post because it differs by round: a new line is in insert state and a
        // changed one in edit, and each must still be so after the refusal.
        const db::DataSetState typedIn = lines().state();
        const Value typedEnd = lines().fieldValue("HFI_DIUR");
        const std::string refused = refusal([&] { lines().post(); });
        EXPECT_NE(refused.find("es requerida para la Sincronización de Docentes."),
                  std::string::npos)
            << refused;
        // A new line that survived would make this 2, and a changed one would make the next check
        // read 4, the hours from 07:00 to 11:00.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(1));
        EXPECT_EQ(scalar("SELECT INT_DIUR FROM NM_DDHOD"), Value(2));
        EXPECT_FALSE(connection->inTransaction());
        EXPECT_EQ(lines().state(), typedIn);
        EXPECT_EQ(lines().fieldValue("HFI_DIUR"), typedEnd);
        EXPECT_EQ(lines().recordCount(), 1);
        // The header shows what is stored, as before the save.
        EXPECT_EQ(header().state(), db::DataSetState::Browse);
        EXPECT_EQ(header().fieldValue("HOR_SEMA"), Value(0));
        EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(0));
        EXPECT_TRUE(questions().empty());
        EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(kExpiry));
        // Cancelling recomputes the totals, which the header's checks refuse again.
        EXPECT_FALSE(refusal([&] { lines().cancel(); }).empty());
        // The refusal is raised after the edit has been dropped, so the lines are back in browse
        // and the next round can open the header again.
        EXPECT_EQ(lines().state(), db::DataSetState::Browse);
    }
}

// Another workstation sees the line and the header's totals together: while the header is
// being written the line is not yet visible to it; the header's row is locked before the
// totals are read.
TEST_F(LinesTest, TheLineAndTheHeaderTotalsCommitTogether) {
    // Passes requests on to the real connection and logs them through its base class. The hook
    // runs just before a header change is forwarded, when the line has been sent but not
    // committed.
    class Watching : public RequestLogConnection {
    public:
        using RequestLogConnection::RequestLogConnection;
        std::function<void()> beforeHeaderWrite;
        server::ApplyResult apply(const std::string& provider,
                                  const server::Change& change) override {
            if (change.table == "NM_DHODO" && beforeHeaderWrite) beforeHeaderWrite();
            return RequestLogConnection::apply(provider, change);
        }
    } watching(connection.get());
    // Attached before the header is opened, so that the requests of the save below go through the
    // watcher.
    DCOMCnction.attach(&watching);
    // A separate connection is essential here, since the saving one would see its own uncommitted
    // line.
    auto other = openConnection();  // another workstation
    std::vector<Value> seenByOther;
    watching.beforeHeaderWrite = [&] {
        seenByOther.push_back(
            other->open("DtsPGeneral", "SELECT COUNT(*) FROM NM_DDHOD", {}).rows[0][0]);
    };
    openHeader(kTeacher, "7");
    appendLine(4, 2);
    lines().post();
    // One reading for each of the two header saves, hours and then salary. Both are 0 because the
    // line is still uncommitted at the second.
    EXPECT_EQ(seenByOther, (std::vector<Value>{Value(0), Value(0)}));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(1));
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(6));

    // The header's row is locked, then the total read.
    std::vector<std::string> texts;
    for (const auto& request : watching.requests) texts.push_back(request.sql);
    const auto lock = std::find_if(texts.begin(), texts.end(), [](const std::string& sql) {
        return sql.find("FROM NM_DHODO") != std::string::npos &&
               sql.find("FOR UPDATE") != std::string::npos;
    });
    const auto total = std::find_if(texts.begin(), texts.end(), [](const std::string& sql) {
        return sql.find("SUM(INT_DIUR)") != std::string::npos;
    });
    ASSERT_NE(lock, texts.end());
    // If the total were read before the lock, two workstations could each sum without the other's
    // line, and the later write would leave the header short.
    EXPECT_LT(lock - texts.begin(), total - texts.begin());
}

TEST_F(LinesTest, DeletingTheLastLineZeroesHoursAndSalaryAndLeavesTheExpiryDate) {
    insertLine(kTeacher, "7", 4, 2, date(2025, 6, 30));
    // Nonzero totals to start from, so that the zeroes after the delete must have been written by
    // it.
    exec("UPDATE NM_DHODO SET HOR_SEMA = 6, SUE_BASI = 516012");
    openHeader(kTeacher, "7");
    const int headerSaves = counting.countOf("apply NM_DHODO");
    lines().remove();

    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(0));
    // A delete that empties the contract needs one header save for both zeroes, where a line save
    // takes two.
    EXPECT_EQ(counting.countOf("apply NM_DHODO"), headerSaves + 1);
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(0));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(0.0));
    // The deleted line ended on 30 June 2025, but with no line left there is no latest date to
    // compare, so the contract keeps its own.
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(kExpiry));
    EXPECT_TRUE(questions().empty());
}

TEST_F(LinesTest, DeletingOneOfTwoIdenticalLinesRemovesOnlyThatOne) {
    insertLine(kTeacher, "7", 4, 0);
    insertLine(kTeacher, "7", 4, 0);
    openHeader(kTeacher, "7");
    ASSERT_EQ(lines().recordCount(), 2);
    // The two rows hold the same values in every column the test sets, so a delete that matched on
    // those values would take both.
    lines().remove();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(1));
    EXPECT_EQ(lines().recordCount(), 1);
    // 4 hours are left, not 8 and not 0. In the salary the first 4 is those hours and the second
    // the fixed factor.
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(4));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(kCategoryValue * 4 * 4));
}

TEST_F(LinesTest, SavingOneOfTwoIdenticalLinesChangesOnlyThatOne) {
    insertLine(kTeacher, "7", 4, 0);
    insertLine(kTeacher, "7", 4, 0);
    openHeader(kTeacher, "7");
    lines().last();
    lines().edit();
    lines().setFieldValue("HOR_CONT", 12);
    lines().post();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE HOR_CONT = 12"), Value(1));
    // The other row keeps the null it was inserted with, which shows the update did not match by
    // value.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE HOR_CONT IS NULL"), Value(1));
    // 4 + 4: the total sums the intensities, so the 12 contracted hours typed above do not enter
    // it.
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(8));
}

TEST_F(LinesTest, ALaterLastDateAsksAndYesMovesOnlyThatContract) {
    exec("INSERT INTO NM_CONTR VALUES (1, 1234, '7', 'DOC01', 10, 1, :Z, :E, 'H', 'A')",
         {{"Z", DataType::DateTime, DateTime()},
          {"E", DataType::DateTime, kExpiry}});  // another teacher's contract "7", same date
    // An earlier date than the new line's. The question must name 14 March, the latest of the two.
    insertLine(kTeacher, "7", 2, 0, date(2025, 1, 31));
    openHeader(kTeacher, "7");
    dialogs.answers = {true};
    appendLine(2, 0, date(2025, 3, 14));
    lines().post();

    EXPECT_EQ(questions(), std::vector<std::string>{expiryQuestion(kExpiry, date(2025, 3, 14))});
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(date(2025, 3, 14)));
    // Each of these checks guards a part of the key: the same teacher with another contract,
    // another teacher with the same number, and a contract that shares neither.
    EXPECT_EQ(contractExpiry(kTeacher, "8"), Value(kExpiry));
    EXPECT_EQ(contractExpiry(1234, "7"), Value(kExpiry));
    EXPECT_EQ(contractExpiry(kOtherTeacher, "2"), Value(kExpiry));
}

TEST_F(LinesTest, AnEarlierLastDateAlsoAsks) {
    openHeader(kTeacher, "7");
    dialogs.answers = {true};
    // The dates are compared for difference, not for being later, so a line that ends before the
    // contract raises the question too.
    appendLine(2, 0, date(2024, 6, 30));
    lines().post();
    EXPECT_EQ(questions(), std::vector<std::string>{expiryQuestion(kExpiry, date(2024, 6, 30))});
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(date(2024, 6, 30)));
}

TEST_F(LinesTest, TheSameLastDateAsksNothing) {
    openHeader(kTeacher, "7");
    appendLine(2, 0, kExpiry);
    lines().post();
    EXPECT_TRUE(questions().empty());
}

TEST_F(LinesTest, NoKeepsTheDateUntilACancelledEditMovesItWithoutAsking) {
    openHeader(kTeacher, "7");
    // The answer no concerns the contract alone, and the line itself is stored.
    dialogs.answers = {false};
    appendLine(2, 0, date(2025, 3, 14));
    lines().post();
    EXPECT_EQ(questions().size(), 1u);
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(kExpiry));

    lines().edit();
    lines().setFieldValue("HOR_CONT", 3);
    // A cancel runs the same follow-up as a save but does not ask. The stored line still ends on
    // 14 March, so the contract moves there and the question count stays at 1.
    lines().cancel();
    EXPECT_EQ(questions().size(), 1u);
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(date(2025, 3, 14)));
    EXPECT_TRUE(lines().fieldByName("HOR_CONT").isNull());
}

TEST_F(LinesTest, CancellingANewLineRecomputesAndMovesTheDateSilently) {
    insertLine(kTeacher, "7", 3, 2, date(2025, 2, 28));
    openHeader(kTeacher, "7");
    appendLine(4, 0, date(2026, 1, 1));
    // What is recomputed comes from the stored line: 3 + 2 gives 5 hours, and the date is 28
    // February 2025. The 4 hours and the 2026 date of the dropped line count for nothing.
    lines().cancel();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(1));
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(5));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(kCategoryValue * 5 * 4));
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(date(2025, 2, 28)));
    EXPECT_TRUE(questions().empty());
}

TEST_F(LinesTest, AnInactiveContractOrOneWithoutExpiryIsNeverAskedNorChanged) {
    for (const char* contract : {"2", "5"}) {
        SCOPED_TRACE(contract);
        openHeader(kOtherTeacher, contract);
        // A yes is ready, so a question raised by mistake would also move the date and be caught
        // by the checks after the loop.
        dialogs.answers = {true};
        appendLine(2, 0, date(2025, 3, 14));
        lines().post();
        lines().remove();
        EXPECT_TRUE(questions().empty());
    }
    EXPECT_EQ(contractExpiry(kOtherTeacher, "2"), Value(kExpiry));
    EXPECT_TRUE(contractExpiry(kOtherTeacher, "5").isNull());
}

TEST_F(LinesTest, TheExpiryUpdateIsRefusedWhenAnotherUserChangedTheContractMeanwhile) {
    DialogsWithInterruption interrupted;
    // Puts these dialogs in place of the fixture's, which is why the test reads interrupted.shown
    // and not questions(). Declared after them, the guard is destroyed first.
    suite::DialogsGuard guard(&interrupted);
    auto otherUser = openConnection();
    const DateTime theirs = date(2025, 12, 31);
    // The contract no longer has the expiry date named in the question when the yes is acted on,
    // so the update must be refused instead of overwriting the other user's date.
    interrupted.whileAsking = [&] {
        otherUser->execute(
            "DtsPGeneral",
            "UPDATE NM_CONTR SET FEC_VENC = :F WHERE COD_EMPL = :T AND NRO_CONT = '7'",
            {{"F", DataType::DateTime, theirs}, {"T", DataType::Float, kTeacher}});
    };
    interrupted.answers = {true};
    openHeader(kTeacher, "7");
    appendLine(2, 0, date(2025, 3, 14));

    EXPECT_EQ(refusal([&] { lines().post(); }),
              "El registro fue modificado o eliminado por otro usuario desde que se consultó. "
              "Vuelva a consultar los datos.");
    EXPECT_EQ(interrupted.shown.size(), 1u);
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(theirs));
    // The line and the header's hours were stored before the contract was reached.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(1));
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(2));
    EXPECT_EQ(lines().state(), db::DataSetState::Browse);
    EXPECT_FALSE(connection->inTransaction());
}

TEST_F(LinesTest, AContractDeactivatedWhileAskingKeepsItsExpiryDate) {
    DialogsWithInterruption interrupted;
    suite::DialogsGuard guard(&interrupted);
    auto otherUser = openConnection();
    // Here the expiry date stays as it was and the status alone changes, so comparing dates would
    // not notice: the contract must be found active again at the moment of writing.
    interrupted.whileAsking = [&] {
        otherUser->execute(
            "DtsPGeneral",
            "UPDATE NM_CONTR SET IND_ACTI = 'I' WHERE COD_EMPL = :T AND NRO_CONT = '7'",
            {{"T", DataType::Float, kTeacher}});
    };
    interrupted.answers = {true};
    openHeader(kTeacher, "7");
    appendLine(2, 0, date(2025, 3, 14));

    EXPECT_EQ(
        refusal([&] { lines().post(); }),
        "El contrato fue modificado por otro usuario desde que se consultó y ya no está activo: "
        "su fecha de vencimiento no se cambió.");
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(kExpiry));
    EXPECT_FALSE(connection->inTransaction());
    // Once answered, the next change of the lines finds the contract inactive and leaves it.
    lines().remove();
    EXPECT_EQ(contractExpiry(kTeacher, "7"), Value(kExpiry));
}

TEST_F(LinesTest, AHeaderAlreadyInEditSavesItsPendingChangesWithTheNewHours) {
    openHeader(kTeacher, "7");
    // The header is put in edit before the line is touched, so saving the totals also posts these
    // two pending fields and leaves the header in browse.
    header().edit();
    header().setFieldValue("LIQ_NOVE", "N");
    header().setFieldValue("HOR_SALD", 7.5);
    appendLine(3, 1);
    lines().post();
    EXPECT_EQ(header().state(), db::DataSetState::Browse);
    EXPECT_EQ(trim(headerColumn(kTeacher, "7", "LIQ_NOVE").asString()), "N");
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SALD"), Value(7.5));
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(4));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(kCategoryValue * 4 * 4));
}

TEST_F(LinesTest, FlagSReReadsTheHeaderSetAndKeepsTheSameHeaderCurrent) {
    for (const std::string flag : {"S", "0", ""}) {
        SCOPED_TRACE("flag '" + flag + "'");
        dm->gStValEan = flag;
        // Forces a fresh read in each round, so the count taken below includes the header that the
        // previous round inserted.
        header().close();
        openHeader(kTeacher, "8");  // not the first header
        const int headers = header().recordCount();
        // Added behind the client's back, so it appears in the record count if the set is read
        // again. The code is built from the current count, which grows by one each round, and so
        // does not repeat.
        exec("INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT) VALUES (1, :T, :C)",
             {{"T", DataType::Float, 5550000 + headers}, {"C", DataType::FixedString, "1"}});
        const int headerOpens = counting.countOf("DtsPDiZoduv");
        appendLine(2, 0);
        lines().post();

        const bool reRead = flag == "S";
        // The header's own saves are not part of this count: with the flags that do not re-read,
        // it stays the same although the totals were saved.
        EXPECT_EQ(counting.countOf("DtsPDiZoduv"), headerOpens + (reRead ? 1 : 0));
        EXPECT_EQ(header().recordCount(), headers + (reRead ? 1 : 0));
        // A re-read set could come back on another row, so the same teacher and contract must have
        // been found again.
        EXPECT_EQ(header().fieldValue("COD_EMPL"), Value(kTeacher));
        EXPECT_EQ(trim(header().fieldByName("NRO_CONT").asString()), "8");
        // The lines shown are those of that header, the new one among them.
        ASSERT_TRUE(lines().active());
        EXPECT_EQ(lines().recordCount(), 1);
        EXPECT_EQ(lines().fieldValue("COD_EMPL"), Value(kTeacher));
        // Clears the line just saved, because each round expects exactly one under this header.
        exec("DELETE FROM NM_DDHOD");
    }
}

// One line save sends what it needs and nothing else: no name is looked up again and the
// header is not recalculated beyond its contracted hours, which follow the new line.
// Another workstation added a line and totalled the header after this one read it; the line
// removed here would bring the sum back to the total this one still shows, so its header save
// could look like no change at all. It is refused as changed by another user, and nothing
// changes: the lines and the stored total stay the other workstation's.
TEST_F(LinesTest, ARemovalOnAHeaderTotalledElsewhereMeanwhileIsRefused) {
    insertLine(kTeacher, "7", 2, 0);
    insertLine(kTeacher, "7", 2, 0);
    exec("UPDATE NM_DHODO SET HOR_SEMA = 4, SUE_BASI = " + sqlNumber(kCategoryValue * 4 * 4) +
         " WHERE NRO_CONT = '7'");
    openHeader(kTeacher, "7");

    insertLine(kTeacher, "7", 2, 0);  // the other workstation's line and total
    exec("UPDATE NM_DHODO SET HOR_SEMA = 6, SUE_BASI = " + sqlNumber(kCategoryValue * 6 * 4) +
         " WHERE NRO_CONT = '7'");
    lines().first();
    EXPECT_EQ(refusal([&] { lines().remove(); }),
              "El registro fue modificado o eliminado por otro usuario desde que se consultó. "
              "Vuelva a consultar los datos.");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE NRO_CONT = '7'"), Value(3));
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(6));
    EXPECT_EQ(lines().recordCount(), 2);  // this workstation's view, until it re-queries
}

TEST_F(LinesTest, OneLineSaveSendsOnlyItsNecessaryRequests) {
    generalQuery.remoteServer = &counting;
    openHeader(kTeacher, "7");
    appendLine(4, 2);
    lines().setFieldValue("HOR_CONT", 5);
    counting.requests.clear();
    lines().post();

    std::vector<std::string> sent;
    for (const auto& request : counting.requests) sent.push_back(request.provider);
    std::vector<std::string> expected = {
        "DtsPHorarioDocente",                 // the clash warning
        "DtsPNmDdhod",                        // the line
        "DtsPTemporal",                       // the header row locked
        "DtsPSumHorSema",                     // the weekly hours
        "DtsPGeneral",                        // the contracted hours
        "DtsPTemporal",       "DtsPDiZoduv",  // hours: web-service check, save
        "DtsPTemporal",       "DtsPDiZoduv",  // base salary: the same
        "DtsPMaxFecFina"};                    // the expiry date
#if defined(ZD_ASSERTIONS) && ZD_ASSERTIONS
    // A build with the invariant checks reads the stored totals back before the commit.
    expected.insert(expected.end() - 1, "DtsPTemporal");
#endif
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(header().fieldValue("DtfTotHcon"), Value(5.0));
}

}  // namespace
}  // namespace zd::test
