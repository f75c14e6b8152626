// Deleting a header: its lines go with it in one statement, both or neither.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "save_fixture.h"
#include "server/backends.h"

namespace zd::test {
namespace {

class HeaderDeleteTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        if (IsSkipped()) return;
        countLineEvent("beforeDelete", lines().beforeDelete);
        countLineEvent("afterDelete", lines().afterDelete);
        countLineEvent("afterCancel", lines().afterCancel);
        countLineEvent("beforePost", lines().beforePost);
        countLineEvent("afterPost", lines().afterPost);
    }

    // A trigger that refuses every delete on `table` with `text`. On SQLite `how` is the
    // RAISE action (ABORT: the statement fails; ROLLBACK: the whole transaction ends); on
    // PostgreSQL a trigger's exception always fails the statement and spoils the transaction.
    void refuseDeletes(const std::string& table, const std::string& text, const std::string& how) {
        if (onPostgres()) {
            exec(
                "CREATE OR REPLACE FUNCTION NO_BORRA() RETURNS trigger LANGUAGE plpgsql AS"
                " 'BEGIN RAISE EXCEPTION ''" +
                text + "''; END'");
            exec("CREATE TRIGGER NO_BORRA BEFORE DELETE ON " + table +
                 " FOR EACH ROW EXECUTE FUNCTION NO_BORRA()");
            return;
        }
        exec("CREATE TRIGGER NO_BORRA BEFORE DELETE ON " + table + " BEGIN SELECT RAISE(" + how +
             ", '" + text + "'); END");
    }
    static std::string dropRefusal(const std::string& table) {
        return onPostgres() ? "DROP TRIGGER NO_BORRA ON " + table : "DROP TRIGGER NO_BORRA";
    }

    // Wraps a line event so that each run is counted before the rule runs.
    void countLineEvent(const std::string& name, db::DataSetEvent& event) {
        event = [this, name, rule = event](db::DataSet& dataSet) {
            ++lineEvents[name];
            if (rule) rule(dataSet);
        };
    }

    std::map<std::string, int> lineEvents;
};

TEST_F(HeaderDeleteTest, LinesGoWithOneStatementAndNoLineEvent) {
    showHeader(1);
    ASSERT_EQ(lines().recordCount(), 5);
    header().remove();

    const auto statements = requestLog.to("DtsPDeleteNmDdhod");
    ASSERT_EQ(statements.size(), 1u);
    std::map<std::string, Value> bound;
    for (const server::Param& param : statements[0].params) bound[param.name] = param.value;
    EXPECT_EQ(bound.size(), 3u);
    EXPECT_EQ(bound["PCODEMPR"].asInteger(), 1);
    EXPECT_EQ(bound["PCODEMPL"].asFloat(), kTeacher);
    EXPECT_EQ(trim(bound["PNROCONT"].asString()), "9");
    EXPECT_TRUE(lineEvents.empty());
    EXPECT_EQ(storedLines(kTeacher, "9"), 0);
    EXPECT_EQ(storedLines(kTeacher, "10"), 2);  // the teacher's other contract keeps its lines
    EXPECT_EQ(storedHeaders(), 2);
    EXPECT_TRUE(storedColumn("NRO_CONT", kTeacher, "9").isNull());

    // Committed: another connection sees it. The next header is current with its lines.
    EXPECT_FALSE(connection->inTransaction());
    const auto other = openConnection();
    EXPECT_EQ(
        other->open("DtsPGeneral", "SELECT COUNT(*) FROM NM_DDHOD", {}).rows[0][0].asInteger(), 2);
    EXPECT_EQ(header().fieldByName("NRO_CONT").asString().substr(0, 3), "10 ");
    EXPECT_EQ(lines().recordCount(), 2);
    EXPECT_TRUE(dialogs.shown.empty());  // no confirmation is asked
}

TEST_F(HeaderDeleteTest, DeletingWhileInsertingOnlyCancels) {
    showHeader(2);
    header().append();
    // The teacher's contract has its header: refused at once; the contract typed anyway.
    EXPECT_THROW(header().setFieldValue("COD_EMPL", kTeacher), Error);
    header().setFieldValue("NRO_CONT", "9");
    header().remove();
    EXPECT_EQ(header().state(), db::DataSetState::Browse);
    EXPECT_TRUE(requestLog.to("DtsPDeleteNmDdhod").empty());
    EXPECT_TRUE(lineEvents.empty());
    EXPECT_EQ(storedLines(kTeacher, "9"), 5);
    EXPECT_EQ(storedLines(kTeacher, "10"), 2);
    EXPECT_EQ(storedHeaders(), 3);
}

// The header's removal or the lines' statement fails on the server: the header and every
// line stay, and no transaction is left open, so the next delete works.
TEST_F(HeaderDeleteTest, FailedDeleteKeepsHeaderAndLines) {
    struct Case {
        std::string name;
        std::function<void()> breakIt;
        std::string repair;
        std::string cause;  // what the refusal tells the user
    };
    const std::vector<Case> cases = {
        {"the header was changed by another user since it was read",
         [&] {
             const auto other = openConnection();
             other->execute(
                 "DtsPGeneral",
                 "UPDATE NM_DHODO SET HOR_SEMA = 8 WHERE COD_EMPL = 79123456 AND NRO_CONT = '9'",
                 {});
         },
         "", "modificado"},
        {"the header's removal is refused",
         [&] { refuseDeletes("NM_DHODO", "Encabezado protegido", "ABORT"); },
         dropRefusal("NM_DHODO"), "Encabezado protegido"},
        {"the header's removal rolls the whole transaction back",
         [&] { refuseDeletes("NM_DHODO", "Encabezado protegido", "ROLLBACK"); },
         dropRefusal("NM_DHODO"), "Encabezado protegido"},
        {"the lines' statement is refused",
         [&] { refuseDeletes("NM_DDHOD", "Horario protegido", "ABORT"); }, dropRefusal("NM_DDHOD"),
         "Horario protegido"},
        {"the lines' statement rolls the whole transaction back",
         [&] { refuseDeletes("NM_DDHOD", "Horario protegido", "ROLLBACK"); },
         dropRefusal("NM_DDHOD"), "Horario protegido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        header().close();
        const int position = showContract(kTeacher, "9");
        c.breakIt();
        const std::string failure = refusal([&] { header().remove(); });
        EXPECT_NE(failure.find(c.cause), std::string::npos) << failure;
        EXPECT_FALSE(connection->inTransaction());
        EXPECT_EQ(storedLines(kTeacher, "9"), 5);
        EXPECT_EQ(storedHeaders(), 3);
        EXPECT_EQ(header().recordCount(), 3);
        EXPECT_EQ(header().recNo(), position);
        if (!c.repair.empty()) exec(c.repair);
    }
    EXPECT_TRUE(lineEvents.empty());

    header().close();
    showContract(kTeacher, "9");
    header().remove();
    EXPECT_EQ(storedLines(kTeacher, "9"), 0);
    EXPECT_EQ(storedHeaders(), 2);
}

// The server refuses the transaction only at its end (a deferred reference to the header):
// nothing of the delete stays, and reopening the set shows the header again.
TEST_F(HeaderDeleteTest, RefusedCommitKeepsHeaderAndLines) {
    if (!onPostgres()) exec("PRAGMA foreign_keys = ON");  // PostgreSQL always checks them
    exec(
        "CREATE TABLE REFERENCIA (COD_EMPR SMALLINT, COD_EMPL FLOAT, NRO_CONT CHAR(12),"
        " FOREIGN KEY (COD_EMPR, COD_EMPL, NRO_CONT) REFERENCES NM_DHODO (COD_EMPR, COD_EMPL, "
        "NRO_CONT)"
        " DEFERRABLE INITIALLY DEFERRED)");
    exec("INSERT INTO REFERENCIA VALUES (1, 79123456, '9')");
    showHeader(1);
    EXPECT_NE(refusal([&] { header().remove(); }), "");
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_EQ(storedLines(kTeacher, "9"), 5);
    EXPECT_EQ(storedHeaders(), 3);
    header().close();
    showHeader(1);
    EXPECT_EQ(header().recordCount(), 3);
    EXPECT_EQ(lines().recordCount(), 5);
}

}  // namespace
}  // namespace zd::test
