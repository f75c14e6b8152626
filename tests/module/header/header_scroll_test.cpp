// What follows when another header becomes current: the contract is re-read, the lines of
// the header are reloaded and its node is selected in the level tree.
#include "header_fixture.h"
#include "platform/core/text.h"

namespace zd::test {
namespace {

class HeaderScroll : public HeaderTest {
protected:
    void SetUp() override {
        HeaderTest::SetUp();
        // The skip has to be checked again here, since the return in the parent's SetUp does not
        // end this one.
        if (IsSkipped()) return;
        // In key order: header "10" hangs from node 102 of tree 1; header "9" has no tree data.
        exec(
            "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_ARBO, IDE_ARBO, RMT_NIVE) "
            "VALUES"
            " (1, 79123456, '10', 1, 'BI', 102), (1, 79123456, '9', NULL, NULL, NULL)");
        // Line M4 shares teacher and contract "9" with M3 but belongs to company 2, so it shows up
        // if the lines are not filtered by company.
        exec(
            "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG) VALUES"
            " (1, 79123456, '10', 'M1'), (1, 79123456, '10', 'M2'), (1, 79123456, '9', 'M3'),"
            " (2, 79123456, '9', 'M4')");
    }

    // The lines' parameters and subjects as loaded.
    std::string lineParams() {
        const db::Params& p = dm->QryNmDdhod.params();
        // The contract number is trimmed so that padding from a fixed-width column does not affect
        // the comparison.
        return p[0].value().asString() + "|" + p[1].value().asString() + "|" +
               trimRight(p[2].value().asString());
    }
    std::string subjects() {
        std::string list;
        // Walks the real line set and leaves it at its end, so a caller must not count on its
        // current row afterwards.
        for (dm->QryNmDdhod.first(); !dm->QryNmDdhod.eof(); dm->QryNmDdhod.next())
            list += trimRight(dm->QryNmDdhod.fieldByName("COD_ASIG").asString()) + ";";
        return list;
    }
    // COD_EMPR and COD_ARBO of the last request for the nodes of a tree.
    std::string lastTreeRequest() {
        // Searches from the newest request backwards, because each move to another header can add
        // a tree request.
        for (auto it = recording.requests.rbegin(); it != recording.requests.rend(); ++it) {
            if (it->provider != "DtsPGnNivar") continue;
            std::string params;
            for (const server::Param& p : it->params)
                params += p.name + "=" + p.value.asString() + ";";
            return params;
        }
        return "none";
    }
};

TEST_F(HeaderScroll, reloadsTheLinesAndPositionsTheTreeOnEveryMove) {
    header().open();
    // Contract numbers are text, so "10" sorts before "9" and is the current header after opening.
    EXPECT_EQ(lineParams(), "1|79123456|10");
    EXPECT_EQ(subjects(), "M1;M2;");
    EXPECT_EQ(tree.treeCode(), 1);
    ASSERT_NE(tree.focusedNode(), nullptr);
    EXPECT_EQ(tree.focusedNode()->id, 102);
    tree.doubleClick();
    EXPECT_EQ(treeDoubleClicks, 1) << "the form's double-click handler is wired";

    header().next();
    EXPECT_EQ(lineParams(), "1|79123456|9");
    EXPECT_EQ(subjects(), "M3;");
    EXPECT_EQ(lastTreeRequest(), "COD_EMPR=1;COD_ARBO=0;") << "no tree data passes zeros";
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(tree.focusedNode(), nullptr);

    // Moving back must rebuild the tree that header "9" left empty and focus node 102 again.
    header().prior();
    EXPECT_EQ(subjects(), "M1;M2;");
    ASSERT_NE(tree.focusedNode(), nullptr);
    EXPECT_EQ(tree.focusedNode()->id, 102);
}

TEST_F(HeaderScroll, rereadsTheContractOfTheCurrentHeader) {
    header().open();
    // The reference contracts differ in this column: "10" has M and "9" has H, so a contract left
    // over from the previous header would be noticed.
    EXPECT_EQ(trimRight(dm->QryNmContr.fieldByName("tip_remu").asString()), "M");
    header().next();
    EXPECT_EQ(trimRight(dm->QryNmContr.fieldByName("tip_remu").asString()), "H");
    EXPECT_EQ(trimRight(dm->QryNmContr.fieldByName("cod_carg").asString()), "DOC01");
}

TEST_F(HeaderScroll, restoresTheLineQueryAndRebindsItsQueryByExample) {
    header().open();
    // Narrows the lines of header "10" from M1 and M2 to M2, which gives the later move something
    // to undo.
    ZbeNmDdhod.apply({{"COD_ASIG", "=", "M2"}});
    ASSERT_EQ(subjects(), "M2;");
    // Unbinds the query by example and clears its tag, so the values checked at the end must have
    // been set by the moves.
    ZbeNmDdhod.SetDataset(nullptr);
    ZbeNmDdhod.Tag = 0;

    // Ends on the same header "10", so the return of M1 comes from the reload and not from a
    // different header.
    header().next();
    header().prior();
    EXPECT_EQ(dm->QryNmDdhod.commandText(), dm->gStSqlNmDdhod);
    EXPECT_EQ(subjects(), "M1;M2;");
    EXPECT_EQ(ZbeNmDdhod.dataSet(), &dm->QryNmDdhod);
    EXPECT_EQ(ZbeNmDdhod.Tag, 1);
    EXPECT_TRUE(ZbeNmDdhod.lastCriteria().empty()) << "initialised afresh";
}

}  // namespace
}  // namespace zd::test
