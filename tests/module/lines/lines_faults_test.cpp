// A disk that fails under a line save or a header delete: every failing open, read, write,
// sync or lock, and a disk that fills up, at every step of the operation. Each ends with a
// Spanish error (or, past the commit, with the change complete), an intact file, no
// half-written change, the values typed kept, and the same operation succeeding once the
// fault is gone.
#include <gtest/gtest.h>

#include <string>

#include "lines_fixture.h"
#include "support/faulty_vfs.h"

namespace zd::test {
namespace {

class LineFaultsTest : public LinesTest {
protected:
    void SetUp() override {
        if (onPostgres()) GTEST_SKIP() << "faults of the SQLite file";
        FaultyVfs::installed();  // before the fixture opens its connection
        LinesTest::SetUp();
        if (IsSkipped()) return;
        insertLine(kTeacher, "7", 2, 1);
        exec("UPDATE NM_DHODO SET HOR_SEMA = 3, SUE_BASI = :S WHERE NRO_CONT = '7'",
             {{"S", DataType::Float, kCategoryValue * 3 * 4}});
    }
    void TearDown() override {
        vfs.disarm();
        LinesTest::TearDown();
    }

    std::string integrity() { return scalar("PRAGMA integrity_check").asString(); }
    Value lineCount() { return scalar("SELECT COUNT(*) FROM NM_DDHOD"); }
    Value hours() { return headerColumn(kTeacher, "7", "HOR_SEMA"); }
    // The header's stored hours and salary agree with its stored lines.
    void expectHeaderInStep() {
        const Value total = scalar(
            "SELECT COALESCE(SUM(INT_DIUR) + SUM(INT_NOCT), 0) FROM NM_DDHOD WHERE NRO_CONT = "
            "'7'");
        EXPECT_EQ(hours().asInteger(), total.asInteger());
        EXPECT_DOUBLE_EQ(headerColumn(kTeacher, "7", "SUE_BASI").asFloat(),
                         kCategoryValue * total.asFloat() * 4);
    }

    // Runs `operation` with the n-th call of `kinds` failing, for every n the operation
    // reaches. `stored` checks the database (and the client) after each run and tells
    // whether the change is stored — whole; a failure before the commit must have left
    // nothing, and then the same operation must succeed with the fault gone. `undo` puts
    // the database back after each stored change.
    void failEveryStep(unsigned kinds, bool diskFull, const std::function<void()>& prepare,
                       const std::function<void()>& operation,
                       const std::function<bool(bool errorRaised)>& stored,
                       const std::function<void()>& undo) {
        vfs.count(kinds);
        prepare();
        operation();
        const int steps = vfs.calls();
        vfs.disarm();
        undo();
        // (A kind the operation never calls, such as an open on a file already open, has
        // nothing to fail.)
        for (int n = 1; n <= steps; ++n) {
            SCOPED_TRACE("fallo en la llamada " + std::to_string(n) + " de " +
                         std::to_string(steps));
            prepare();
            vfs.failAt(n, kinds, diskFull);
            std::string message;
            try {
                operation();
            } catch (const Error& e) {
                message = e.message();
                EXPECT_NE(e.detail().find("SQLite"), std::string::npos) << e.detail();
            }
            const bool failed = vfs.failed();
            vfs.disarm();
            if (!message.empty()) {
                EXPECT_EQ(message.rfind("Error del servidor de aplicaciones: ", 0), 0u) << message;
                EXPECT_EQ(message.find("SQLite"), std::string::npos) << message;
                EXPECT_EQ(message.find("disk"), std::string::npos) << message;
            }
            ASSERT_EQ(integrity(), "ok");
            if (!stored(!message.empty())) {
                ASSERT_FALSE(message.empty()) << "a change lost without a word";
                operation();  // the same operation, the fault gone
                ASSERT_TRUE(stored(false));
            }
            undo();
            if (!failed) break;
        }
    }

    FaultyVfs& vfs = FaultyVfs::installed();
};

constexpr unsigned kEveryKind =
    FaultyVfs::Open | FaultyVfs::Read | FaultyVfs::Write | FaultyVfs::Sync | FaultyVfs::Lock;

TEST_F(LineFaultsTest, ALineSaveFailingAtAnyStepKeepsTheTypedLineAndLosesNothing) {
    struct Case {
        const char* name;
        unsigned kinds;
        bool diskFull;
    };
    for (const Case& c :
         {Case{"open", FaultyVfs::Open, false}, Case{"read", FaultyVfs::Read, false},
          Case{"write", FaultyVfs::Write, false}, Case{"sync", FaultyVfs::Sync, false},
          Case{"lock", FaultyVfs::Lock, false}, Case{"disco lleno", FaultyVfs::Write, true}}) {
        SCOPED_TRACE(c.name);
        failEveryStep(
            c.kinds, c.diskFull,
            [&] {
                header().close();
                openHeader(kTeacher, "7");
                appendLine(3, 1);
            },
            [&] { lines().post(); },
            [&](bool errorRaised) {
                expectHeaderInStep();
                if (lineCount() == Value(2)) return true;
                // Nothing of the save reached the file; the line is still being typed.
                EXPECT_EQ(lineCount(), Value(1));
                EXPECT_EQ(hours(), Value(3));
                EXPECT_TRUE(errorRaised);
                EXPECT_EQ(lines().state(), db::DataSetState::Insert);
                EXPECT_EQ(lines().fieldValue("HFI_DIUR"), Value(time(10, 0)));
                EXPECT_EQ(lines().fieldValue("HFI_NOCT"), Value(time(19, 0)));
                return false;
            },
            [&] {
                EXPECT_EQ(lineCount(), Value(2));
                EXPECT_EQ(hours(), Value(7));
                exec("DELETE FROM NM_DDHOD WHERE INT_DIUR = 3");
                exec("UPDATE NM_DHODO SET HOR_SEMA = 3, SUE_BASI = :S WHERE NRO_CONT = '7'",
                     {{"S", DataType::Float, kCategoryValue * 3 * 4}});
            });
    }
}

TEST_F(LineFaultsTest, AHeaderDeleteFailingAtAnyStepRemovesAllOrNothing) {
    auto count = [&](const char* table) {
        return scalar(std::string("SELECT COUNT(*) FROM ") + table + " WHERE NRO_CONT = '7'");
    };
    for (bool diskFull : {false, true}) {
        SCOPED_TRACE(diskFull ? "disco lleno" : "cada llamada");
        failEveryStep(
            diskFull ? FaultyVfs::Write : kEveryKind, diskFull,
            [&] {
                header().close();
                openHeader(kTeacher, "7");
            },
            [&] { header().remove(); },
            [&](bool) {
                EXPECT_FALSE(connection->inTransaction());
                if (count("NM_DHODO") == Value(0)) {
                    EXPECT_EQ(count("NM_DDHOD"), Value(0));
                    return true;
                }
                EXPECT_EQ(count("NM_DHODO"), Value(1));
                EXPECT_EQ(count("NM_DDHOD"), Value(1));
                EXPECT_EQ(header().fieldValue("NRO_CONT").asString().substr(0, 1), "7");
                return false;
            },
            [&] {
                EXPECT_EQ(count("NM_DHODO"), Value(0));
                EXPECT_EQ(count("NM_DDHOD"), Value(0));
                exec(
                    "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, "
                    "COD_TNOM, FEC_REIN, PER_ACAD, FEC_VENC, COD_CADO, HOR_SEMA, SUE_BASI, "
                    "IND_ACTI, LIQ_NOVE) SELECT COD_EMPR, COD_EMPL, '7', COD_CARG, COD_CCOS, "
                    "COD_TNOM, FEC_REIN, PER_ACAD, FEC_VENC, 3, 3, 0, 'A', 'S' FROM NM_DHODO "
                    "WHERE NRO_CONT = '8'");
                insertLine(kTeacher, "7", 2, 1);
            });
    }
}

}  // namespace
}  // namespace zd::test
