// A header's level codes as stored, kept true by the database: a node chosen and saved shows
// the levels of the node and its ancestors, the levels below emptied, also after the set is
// read again; a save that keeps the node keeps them, and the header saved once saves again.
#include <string>

#include "save_fixture.h"

namespace zd::test {
namespace {

class HeaderLevelsTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        if (IsSkipped()) return;
        // Under 101 (level 1, code 1): 102 (code 10) with 103 (level 3, code 100) under it,
        // and 104 (level 2, code 20). Tree 2 holds none of them.
        exec("INSERT INTO GN_ARBOL VALUES (1, 2, 'BI', 'Otro árbol', 'S', 0)");
        exec(
            "INSERT INTO GN_NIVAR VALUES (1, 1, 103, 102, 3, 100, 'Departamento'),"
            " (1, 1, 104, 101, 2, 20, 'Facultad de Artes')");
    }
    // COD_NIV1 … COD_NIV7 as the header set shows them, '/'-separated.
    std::string shownLevels() {
        std::string shown;
        for (int level = 1; level <= 7; ++level) {
            const Value v = header().fieldValue("COD_NIV" + std::to_string(level));
            shown += (level > 1 ? "/" : "") + (v.isNull() ? std::string() : v.asString());
        }
        return shown;
    }
    std::string storedLevels() {
        std::string stored;
        for (int level = 1; level <= 7; ++level) {
            const Value v = storedColumn("COD_NIV" + std::to_string(level), kTeacher, "9");
            stored += (level > 1 ? "/" : "") + (v.isNull() ? std::string() : v.asString());
        }
        return stored;
    }
};

TEST_F(HeaderLevelsTest, ANodeChosenAndSavedShowsItsLevelsAsTheDatabaseKeepsThem) {
    showContract(kTeacher, "9");
    EXPECT_EQ(shownLevels(), "1/10/////");  // written when the header was inserted
    struct Case {
        Value tree, node;
        const char* levels;
    };
    for (const Case& c :
         {Case{Value(1), Value(103), "1/10/100////"}, Case{Value(1), Value(104), "1/20/////"},
          Case{Value(1), Value(101), "1//////"},
          Case{Value(1), Value(999), "//////"},  // no such node
          Case{Value(2), Value(103), "//////"},  // not a node of tree 2
          Case{Value(1), Value(), "//////"}, Case{Value(1), Value(102), "1/10/////"}}) {
        SCOPED_TRACE(c.levels);
        showContract(kTeacher, "9");
        const std::string before = shownLevels();
        header().edit();
        header().fieldByName("COD_ARBO").setValue(c.tree);
        header().fieldByName("RMT_NIVE").setValue(c.node);
        EXPECT_EQ(shownLevels(), before);  // as stored until the save
        header().post();
        EXPECT_EQ(shownLevels(), c.levels);
        EXPECT_EQ(storedLevels(), c.levels);
        header().close();  // reopened: as stored
        showContract(kTeacher, "9");
        EXPECT_EQ(shownLevels(), c.levels);
    }
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front();
}

TEST_F(HeaderLevelsTest, TheHeaderSavedOnceSavesAgainAndASaveKeepingTheNodeKeepsTheLevels) {
    showContract(kTeacher, "9");
    header().edit();
    header().fieldByName("RMT_NIVE").setValue(Value(103));
    header().post();
    // Without the row as stored, this save would compare the old levels and be refused as a
    // row changed by another user.
    header().edit();
    header().fieldByName("HOR_SALD").setValue(Value(4.0));
    header().post();
    EXPECT_EQ(storedColumn("HOR_SALD", kTeacher, "9"), Value(4.0));
    EXPECT_EQ(shownLevels(), "1/10/100////");
    // Another program that keeps levels of its own, without touching the node: left alone.
    exec("UPDATE NM_DHODO SET COD_NIV4 = 7 WHERE COD_EMPL = 79123456 AND NRO_CONT = '9'");
    EXPECT_EQ(storedLevels(), "1/10/100/7///");
    exec("UPDATE NM_DHODO SET RMT_NIVE = 104 WHERE COD_EMPL = 79123456 AND NRO_CONT = '9'");
    EXPECT_EQ(storedLevels(), "1/20/////");  // any writer changing the node
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front();
}

}  // namespace
}  // namespace zd::test
