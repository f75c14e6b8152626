// Reads held together on one connection (Connection::holdReads): one view of the data for
// them all, and never in the way of a write or of the client's own transaction.
#include "server_fixture.h"

namespace zd::server::testing {
namespace {

class SharedReads : public ServerTest {
protected:
    Value centreName(Connection& connection) {
        const ResultSet rs = connection.open(
            "DtsPGeneral", "SELECT NOM_CENT FROM NM_CENDO WHERE COD_EMPR = 1 AND COD_CENT = 'C01'",
            {});
        return rs.rows.at(0).at(0);
    }
    void renameCentre(Connection& connection, const std::string& name) {
        connection.execute(
            "DtsPGeneral",
            "UPDATE NM_CENDO SET NOM_CENT = :N WHERE COD_EMPR = 1 AND COD_CENT = 'C01'",
            {{"N", DataType::String, Value(name)}});
    }
};

TEST_F(SharedReads, HeldReadsSeeOneViewUntilReleased) {
    auto other = connect();
    db->holdReads();
    EXPECT_FALSE(db->inTransaction()) << "no transaction of the client's";
    EXPECT_EQ(centreName(*db), Value("Sede Centro"));
    renameCentre(*other, "Otra Sede");
    EXPECT_EQ(centreName(*db), Value("Sede Centro")) << "the view of the first read";
    db->releaseReads();
    EXPECT_EQ(centreName(*db), Value("Otra Sede"));
}

// A write, or the client's transaction, ends the hold first: it is neither refused for the
// older view nor left uncommitted.
TEST_F(SharedReads, AWriteOrATransactionEndsTheHoldFirst) {
    auto other = connect();
    db->holdReads();
    centreName(*db);
    renameCentre(*other, "Otra Sede");
    renameCentre(*db, "Mi Sede");
    EXPECT_EQ(centreName(*other), Value("Mi Sede")) << "committed at once";
    db->releaseReads();

    db->holdReads();
    centreName(*db);
    db->beginTransaction();
    EXPECT_TRUE(db->inTransaction());
    renameCentre(*db, "Sede Nueva");
    db->holdReads();  // inside the client's transaction: nothing
    db->commit();
    db->releaseReads();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(centreName(*other), Value("Sede Nueva"));
}

}  // namespace
}  // namespace zd::server::testing
