// Client-side transaction scopes on a real SQLite connection.
#include "platform/connection/transaction_scope.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/error.h"
#include "server/backends.h"
#include "support/temp_database.h"

namespace zd::server {
namespace {

// The file is declared before the connection because the connection opens its path; members are
// destroyed in reverse, so the connection goes before the file.
class TransactionScopeTest : public ::testing::Test {
protected:
    void addContract(const char* number) {
        db->execute("DtsPGeneral",
                    std::string("INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT, IND_ACTI)"
                                " VALUES (1, 1001, '") +
                        number + "', 'A')",
                    {});
    }
    // Counts on the same connection, so rows of a transaction still open are included.
    std::int64_t contracts() {
        const ResultSet rs = db->open("DtsPGeneral", "SELECT COUNT(*) FROM NM_CONTR", {});
        return rs.rows.front().front().asInteger();
    }
    // Adds a contract inside a scope and throws on the way out, as a failing save does.
    void failInside(TransactionScope::IfOpen ifOpen, const char* number) {
        // The scope lives inside the try block, so its destructor has already run when the
        // exception is caught, and callers see the final state.
        try {
            TransactionScope transaction(*db, ifOpen);
            addContract(number);
            throw std::runtime_error("falla");
        } catch (const std::runtime_error&) {}
    }

    test::TempDatabase file{"zd_transaction"};
    std::unique_ptr<Connection> db = openSqliteConnection(file.path);
};

TEST_F(TransactionScopeTest, CommitKeepsTheWorkAndAnythingElseUndoesIt) {
    {
        TransactionScope transaction(*db);
        addContract("1");
        transaction.commit();
    }
    failInside(TransactionScope::IfOpen::Refuse, "2");
    {
        TransactionScope leftWithoutCommit(*db);
        addContract("3");
    }
    // Only contract 1 was committed; 2 left by an exception and 3 by the end of its block, and
    // both were rolled back.
    EXPECT_EQ(contracts(), 1);
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(TransactionScopeTest, JoinLeavesTheOpenTransactionToItsOwner) {
    db->beginTransaction();
    {
        TransactionScope transaction(*db, TransactionScope::IfOpen::Join);
        EXPECT_FALSE(transaction.owned());
        addContract("1");
        // A joined scope does not own the transaction, so this commit leaves it open.
        transaction.commit();
    }
    failInside(TransactionScope::IfOpen::Join, "2");
    EXPECT_TRUE(db->inTransaction());
    // The failed scope did not roll back either: contract 2 is still there until the owner's
    // rollback removes both.
    EXPECT_EQ(contracts(), 2);
    db->rollback();
    EXPECT_EQ(contracts(), 0);
}

TEST_F(TransactionScopeTest, AdoptTakesTheOpenTransactionOver) {
    db->beginTransaction();
    addContract("1");
    // The adopting scope owns the whole transaction, so its failure also undoes contract 1, added
    // before the scope existed.
    failInside(TransactionScope::IfOpen::Adopt, "2");
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(contracts(), 0);

    db->beginTransaction();
    addContract("3");
    // The temporary scope commits and is gone by the end of the statement, keeping contract 3,
    // which was added before it.
    TransactionScope(*db, TransactionScope::IfOpen::Adopt).commit();
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(contracts(), 1);
}

TEST_F(TransactionScopeTest, RefuseRaisesTheConnectionsErrorAndReleaseKeepsItOpen) {
    {
        TransactionScope transaction(*db);
        addContract("1");
        // After release the end of the block neither commits nor rolls back; the transaction is
        // left for the caller to finish.
        transaction.release();
    }
    ASSERT_TRUE(db->inTransaction());
    EXPECT_THROW(TransactionScope{*db}, Error);
    EXPECT_TRUE(db->inTransaction());  // the open one is left as it was
    db->commit();
    EXPECT_EQ(contracts(), 1);
}

}  // namespace
}  // namespace zd::server
