// Storing changes: exactly the fetched row, refused when another user changed it, atomic,
// and never more than the change's own columns.
#include <functional>

#include "platform/core/text.h"
#include "server/sqlite/resolver.h"
#include "server_fixture.h"
#include "support/new_rows_case.h"

namespace zd::server::testing {
namespace {

// Follows a change from fetch to storage. A query returns rows with their table name and row ids,
// a test turns one of them into a Change holding original and current values, and apply stores it
// or throws. The tests then read the table again, because a refused change must leave it as it
// was. Two connections, removed rows, equal rows, wrong names, a failing trigger and open
// transactions show when a change is accepted.
class Resolver : public ServerTest {
protected:
    // The contract 1001/"10" as the header dataset would fetch it through `conn`.
    ResultSet fetchContract(Connection& conn) {
        // The order of the columns matters: the tests use field 0 as the expiry date, 1 as the
        // active flag and 2 as the contract number.
        return conn.open("DtsPActNmContr",
                         "select fec_venc, ind_acti, nro_cont from nm_contr where cod_empl = 1001 "
                         "and nro_cont = '10'",
                         {});
    }
    // An update of fec_venc of the fetched row.
    static Change moveExpiry(const ResultSet& rs, double newDay) {
        Change c;
        c.kind = Change::Kind::Update;
        c.table = rs.updateTable;
        // at() throws if the fetch found no row, instead of reading past the end.
        c.rowId = rs.rowIds.at(0);
        // The columns start with the fetched value as both original and current and are marked
        // unchanged. The originals are what apply can compare with the stored row to notice that
        // another user changed it.
        for (std::size_t i = 0; i < rs.columns.size(); ++i)
            c.fields.push_back({rs.columns[i].name, rs.columns[i].type, rs.rows[0][i],
                                rs.rows[0][i], false, false});
        // Only the current value moves; the original keeps the fetched date. Setting the flag as
        // well marks this column as the one to store.
        c.fields[0].current = Value(DateTime(newDay));
        c.fields[0].changed = true;
        return c;
    }
    double expiryOf10() {
        return scalar("SELECT FEC_VENC FROM NM_CONTR WHERE COD_EMPL = 1001 AND NRO_CONT = '10'")
            .asFloat();
    }
};

TEST_F(Resolver, InsertStoresNonNullFieldsAndReturnsTheNewRowIdentity) {
    Change c;
    c.kind = Change::Kind::Insert;
    c.table = "nm_ddhod";
    // The contract number is passed padded to 12 characters, and COD_ASIG is null and unchanged,
    // so it should stay NULL in the new row.
    c.fields = {
        {"COD_EMPR", DataType::SmallInt, {}, Value(1), true, true},
        {"COD_EMPL", DataType::Float, {}, Value(1002.0), true, true},
        {"NRO_CONT", DataType::FixedString, {}, Value("10          "), true, true},
        {"COD_ASIG", DataType::FixedString, {}, Value(), false, false},
        {"HFI_NOCT", DataType::DateTime, {}, Value(DateTime::fromTime(21, 0, 0)), true, false}};
    const ApplyResult r = db->apply("DtsPNmDdhod", c);
    EXPECT_EQ(r.rowsAffected, 1);
    // The new row is found by the returned row id. LENGTH is computed inside the database and so
    // shows the stored text, while NRO_CONT itself would come back padded.
    const ResultSet rs = query(
        "SELECT NRO_CONT, LENGTH(NRO_CONT) L, HFI_NOCT, COD_ASIG FROM NM_DDHOD WHERE rowid = :r",
        {{"r", DataType::LargeInt, Value(r.rowId)}});
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(rs.rows[0][1], Value(2));  // stored without its trailing blanks
    EXPECT_EQ(rs.rows[0][2], Value(DateTime::fromTime(21, 0, 0)));
    EXPECT_TRUE(rs.rows[0][3].isNull());
}

TEST_F(Resolver, NewRowsSentTogetherAreStoredInOrderOrNotAtAll) {
    zd::test::checkNewRowsSentTogether(*db);
}

TEST_F(Resolver, UpdateOfAPaddedRowMatchesItsStoredValues) {
    const ResultSet rs = fetchContract(*db);
    ASSERT_EQ(rs.updateTable, "NM_CONTR");
    // The fetched key has ten blanks that the stored "10" lacks. A comparison that counted them
    // would take the row for changed and refuse the update.
    EXPECT_EQ(rs.rows[0][2].asString(), "10          ");
    EXPECT_EQ(db->apply("DtsPActNmContr", moveExpiry(rs, day(2025, 1, 31))).rowsAffected, 1);
    EXPECT_EQ(expiryOf10(), day(2025, 1, 31));
}

TEST_F(Resolver, SecondUpdateOfTheSameRowFromAnotherConnectionIsRefusedAndNothingIsLost) {
    auto other = connect();
    // Both connections must read before either one writes, so that they start from the same
    // original date.
    const ResultSet mine = fetchContract(*db);
    const ResultSet theirs = fetchContract(*other);
    db->apply("DtsPActNmContr", moveExpiry(mine, day(2025, 1, 31)));
    try {
        // This change still carries 2024-12-15 as the original, but the row now holds 2025-01-31,
        // so it must be refused.
        other->apply("DtsPActNmContr", moveExpiry(theirs, day(2025, 3, 31)));
        FAIL() << "the stale update was accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), kRowChangedMessage);
    }
    EXPECT_EQ(expiryOf10(), day(2025, 1, 31));
    // Re-reading gives the current values, which can then be updated.
    EXPECT_EQ(other->apply("DtsPActNmContr", moveExpiry(fetchContract(*other), day(2025, 3, 31)))
                  .rowsAffected,
              1);
}

TEST_F(Resolver, UpdateOrDeleteOfARemovedRowIsRefused) {
    // Fetched before the deletion, so the change names a row id that no longer exists.
    const ResultSet rs = fetchContract(*db);
    rawSql("DELETE FROM NM_CONTR WHERE COD_EMPL = 1001 AND NRO_CONT = '10'");
    EXPECT_THROW(db->apply("DtsPActNmContr", moveExpiry(rs, day(2025, 1, 31))), Error);
    // The new day 0 is a filler: the kind becomes Delete on the next line, and the row is already
    // gone.
    Change del = moveExpiry(rs, 0);
    del.kind = Change::Kind::Delete;
    EXPECT_THROW(db->apply("DtsPActNmContr", del), Error);
}

TEST_F(Resolver, OfTwoEqualRowsOnlyTheFetchedOneIsUpdatedOrDeleted) {
    // The two rows agree in all their columns, so nothing but the row id can tell them apart.
    rawSql(
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, HOR_CONT) VALUES "
        "(2, 2001, '1', 'ART', 2), (2, 2001, '1', 'ART', 2)");
    const ResultSet rs =
        db->open("DtsPNmDdhod", "SELECT COD_ASIG, HOR_CONT FROM NM_DDHOD WHERE COD_EMPR = 2", {});
    ASSERT_EQ(rs.rows.size(), 2u);
    // Builds a change for one of the two rows. A delete carries the new value 5 as well, but its
    // originals are still the fetched ones.
    auto change = [&](std::size_t row, Change::Kind kind) {
        Change c;
        c.kind = kind;
        c.table = rs.updateTable;
        c.rowId = rs.rowIds[row];
        c.fields = {
            {"COD_ASIG", DataType::FixedString, rs.rows[row][0], rs.rows[row][0], false, false},
            {"HOR_CONT", DataType::SmallInt, rs.rows[row][1], Value(5), true, false}};
        return c;
    };
    db->apply("DtsPNmDdhod", change(0, Change::Kind::Update));
    // Ordered by row id, "5,2" shows that the first row changed and its twin did not.
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(HOR_CONT) FROM (SELECT HOR_CONT FROM NM_DDHOD WHERE "
                     "COD_EMPR = 2 ORDER BY rowid)"),
              Value("5,2"));
    // The second row still holds its fetched values, so its originals match and the delete goes
    // through, leaving the 5.
    db->apply("DtsPNmDdhod", change(1, Change::Kind::Delete));
    EXPECT_EQ(scalar("SELECT GROUP_CONCAT(HOR_CONT) FROM NM_DDHOD WHERE COD_EMPR = 2"), Value("5"));
}

TEST_F(Resolver, ChangeNamingANonColumnOrTableIsRefusedUnchanged) {
    const ResultSet rs = fetchContract(*db);
    const struct {
        const char* what;
        std::function<void(Change&)> spoil;
        const char* message;
    } cases[] = {
        {"injected column", [](Change& c) { c.fields[0].name = "FEC_VENC = 0, IND_ACTI"; },
         "La columna 'FEC_VENC = 0, IND_ACTI' no existe en la tabla 'NM_CONTR'"},
        {"unknown column", [](Change& c) { c.fields[1].name = "XYZ"; },
         "La columna 'XYZ' no existe en la tabla 'NM_CONTR'"},
        {"repeated column", [](Change& c) { c.fields[1].name = "FEC_VENC"; },
         "La columna 'FEC_VENC' aparece más de una vez en el cambio de la tabla 'NM_CONTR'"},
        {"unknown table", [](Change& c) { c.table = "NM_CONTR; DROP TABLE NM_CONTR"; },
         "La tabla 'NM_CONTR; DROP TABLE NM_CONTR' no existe en la base de datos"},
        {"text too long",
         [](Change& c) {
             c.fields[1].current = Value("AB");
             c.fields[1].changed = true;
         },
         "El valor de la columna 'IND_ACTI' tiene 2 caracteres y la columna admite 1"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Change c = moveExpiry(rs, day(2030, 1, 1));
        k.spoil(c);
        for (int attempt = 1; attempt <= 2; ++attempt) {  // nothing of a refusal is kept
            try {
                db->apply("DtsPActNmContr", c);
                ADD_FAILURE() << "accepted at attempt " << attempt;
            } catch (const Error& e) {
                EXPECT_EQ(e.message(), k.message);
            }
        }
    }
    EXPECT_EQ(expiryOf10(), day(2024, 12, 15));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_CONTR"), Value(4));
}

// Saves of one row that write other fields, and again the first ones, each store their own
// values and check their own originals (the statements' shapes are kept per connection).
TEST_F(Resolver, SavesWritingOtherFieldsOfOneRowEachStoreTheirOwnValues) {
    Change first = moveExpiry(fetchContract(*db), day(2030, 1, 1));
    db->apply("DtsPActNmContr", first);
    Change other = moveExpiry(fetchContract(*db), day(2030, 1, 1));
    other.fields[0].changed = false;
    other.fields[0].current = other.fields[0].original;
    other.fields[1].current = Value("I");
    other.fields[1].changed = true;
    db->apply("DtsPActNmContr", other);
    EXPECT_EQ(scalar("SELECT IND_ACTI FROM NM_CONTR WHERE COD_EMPL = 1001 AND NRO_CONT = '10'"),
              Value("I"));
    db->apply("DtsPActNmContr", moveExpiry(fetchContract(*db), day(2031, 2, 2)));
    EXPECT_EQ(expiryOf10(), day(2031, 2, 2));
    // The first change again, on originals no longer stored: refused.
    EXPECT_THROW(db->apply("DtsPActNmContr", first), Error);
    EXPECT_EQ(expiryOf10(), day(2031, 2, 2));
}

TEST_F(Resolver, AnApplyThatFailsMidwayLeavesNoPartialChange) {
    // A trigger that writes and then fails with FAIL, which on its own keeps earlier writes.
    rawSql(
        "CREATE TABLE AUDITORIA (NOTA VARCHAR(20));"
        "CREATE TRIGGER RECHAZO AFTER UPDATE ON NM_CONTR BEGIN "
        "INSERT INTO AUDITORIA VALUES ('cambio'); SELECT RAISE(FAIL, 'rechazado por la regla'); "
        "END;");
    try {
        db->apply("DtsPActNmContr", moveExpiry(fetchContract(*db), day(2025, 1, 31)));
        FAIL() << "accepted";
    } catch (const Error& e) {
        // The trigger's own text reaches the user, with the provider's name added.
        EXPECT_EQ(e.message(),
                  "Error del servidor de aplicaciones: rechazado por la regla (proveedor "
                  "DtsPActNmContr)");
    }
    EXPECT_EQ(expiryOf10(), day(2024, 12, 15));
    // Without an undo of the whole apply, the row written by the trigger would remain here
    // although the update was reported as failed.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM AUDITORIA"), Value(0));
    // The failed apply must also close what it opened, or later work on this connection would run
    // inside a forgotten transaction.
    EXPECT_FALSE(db->inTransaction());
}

TEST_F(Resolver, InsideAnExplicitTransactionAFailedApplyUndoesOnlyItself) {
    db->beginTransaction();
    db->apply("DtsPActNmContr", moveExpiry(fetchContract(*db), day(2025, 1, 31)));
    // This fetch runs inside the transaction and sees 2025-01-31, so the change would be valid
    // until its original is replaced below by a date the row does not hold.
    Change stale = moveExpiry(fetchContract(*db), day(2026, 1, 1));
    stale.fields[0].original = Value(DateTime(day(2000, 1, 1)));
    EXPECT_THROW(db->apply("DtsPActNmContr", stale), Error);
    // The failure undoes its own work but leaves the caller's transaction open, so the caller can
    // still commit the first change.
    EXPECT_TRUE(db->inTransaction());
    db->commit();
    EXPECT_EQ(expiryOf10(), day(2025, 1, 31));

    // The counterpart: an apply that succeeded is still undone when the surrounding transaction is
    // rolled back.
    db->beginTransaction();
    db->apply("DtsPActNmContr", moveExpiry(fetchContract(*db), day(2027, 1, 1)));
    db->rollback();
    EXPECT_EQ(expiryOf10(), day(2025, 1, 31));
    // The rollback ended the transaction, so there is nothing left to commit and the call must
    // throw.
    EXPECT_THROW(db->commit(), Error);
}

// A table without triggers takes no savepoint inside the transaction: a change its database
// refuses half-way (a new expiry with the contract number emptied) is undone whole by SQLite,
// and what the transaction stored before stays.
TEST_F(Resolver, InsideATransactionARefusedChangeOfATableWithoutTriggersStoresNothingOfItself) {
    db->beginTransaction();
    db->apply("DtsPActNmContr", moveExpiry(fetchContract(*db), day(2025, 1, 31)));
    Change refused = moveExpiry(fetchContract(*db), day(2026, 1, 1));
    refused.fields[2].current = Value();
    refused.fields[2].changed = true;
    EXPECT_THROW(db->apply("DtsPActNmContr", refused), Error);
    EXPECT_TRUE(db->inTransaction());
    db->commit();
    EXPECT_EQ(expiryOf10(), day(2025, 1, 31));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_CONTR WHERE COD_EMPL = 1001 AND NRO_CONT = '10'"),
              Value(1));
}

TEST_F(Resolver, RowsOfJoinsAndAggregatesCannotBeApplied) {
    const ResultSet rs = query(
        "SELECT E.NOM_EMPL, C.NRO_CONT FROM BI_EMPLE E JOIN NM_CONTR C ON C.COD_EMPL = E.COD_EMPL");
    // A joined row has no single table behind it. With the table name and the row ids empty, a
    // caller has nothing to build a change from.
    EXPECT_TRUE(rs.updateTable.empty());
    EXPECT_TRUE(rs.rowIds.empty());
}

}  // namespace
}  // namespace zd::server::testing
