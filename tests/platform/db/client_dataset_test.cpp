// Client datasets against the real embedded server on a fresh SQLite file per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "local_data.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/client_dataset.h"
#include "server/backends.h"
#include "server/database_tools.h"

namespace zd::db::testing {
namespace {

// Each piece is added as its own line of the dataset's SQL, which ends every line with CR LF when
// it gives the command text.
const char* const kLineQuery[] = {"SELECT *", "FROM NM_DDHOD", "WHERE COD_EMPR = :COD_EMPR",
                                  "AND COD_EMPL = :COD_EMPL", "AND NRO_CONT = :NRO_CONT"};

// Gives each test its own database with a few contracts and lines, an open connection, and
// `lines`, a dataset with declared fields and parameters set for employee 1001 and contract 9. The
// tests open it themselves, so they can change the parameters or sorting first.
class ClientDataSetOnSqlite : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("zd_db_test_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        const std::string path = (folder_ / "docentes.db").string();
        server::createSchema(path);
        db = server::openSqliteConnection(path);
        exec(
            "INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT, IND_ACTI) VALUES"
            " (1, 1001, '9', 'A'), (1, 1001, '10', 'A'), (1, 1001, '11', 'I'), (1, 1002, '5', "
            "'A')");
        // Later totals come from these hours: 4 + 3 = 7 for employee 1001, and 9 with the 2 of
        // employee 1002. One date has a fraction, 45323.5, to show that it survives the trip
        // through the server.
        exec(
            "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, HOR_CONT, FEC_INIC) "
            "VALUES"
            " (1, 1001, '9', 'MAT101', 4, 45306), (1, 1001, '9', 'FIS201', 3, 45323.5),"
            " (1, 1002, '5', 'MAT101', 2, 45323)");
        // The declared names differ in case from the query's, and this order is the one the open
        // must keep.
        lines.addField(fieldDef("nro_cont", DataType::FixedString, 12));
        lines.addField(fieldDef("COD_ASIG", DataType::FixedString, 15));
        lines.addField(fieldDef("HOR_CONT", DataType::SmallInt));
        lines.addField(fieldDef("FEC_INIC", DataType::DateTime));
        lines.addField(fieldDef("COD_EMPR", DataType::SmallInt));
        lines.addField(fieldDef("COD_EMPL", DataType::Float));
        // This adds the parameters, so it must come before they are looked up by name.
        prepareLineQuery(lines);
        lines.params().byName("COD_EMPR").setAsSmallInt(1);
        lines.params().byName("COD_EMPL").setAsFloat(1001);
        lines.params().byName("NRO_CONT").setAsString("9");
    }
    void TearDown() override {
        // The connection is closed before its file is deleted, since some systems refuse to delete
        // an open file.
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Declares the parameters with types but no values; the caller sets those before opening. The
    // dataset gets a plain pointer to the connection, which stays owned by the fixture.
    void prepareLineQuery(ClientDataSet& ds) {
        ds.providerName = "DtsPNmDdhod";
        ds.remoteServer = db.get();
        for (const char* line : kLineQuery) ds.sql().add(line);
        ds.params().add("COD_EMPR", DataType::SmallInt);
        ds.params().add("COD_EMPL", DataType::Float);
        ds.params().add("NRO_CONT", DataType::FixedString);
    }
    void exec(const std::string& sql) { db->execute("DtsPGeneral", sql, {}); }
    // Asks the server directly, past the datasets, so tests see what was really stored. Gives an
    // empty `Value` when there are no rows.
    Value scalar(const std::string& sql) {
        const server::ResultSet rs = db->open("DtsPGeneral", sql, {});
        return rs.rows.empty() ? Value() : rs.rows[0][0];
    }

    std::unique_ptr<server::Connection> db;
    ClientDataSet lines{"QryNmDdhod"};

private:
    std::filesystem::path folder_;
};

TEST_F(ClientDataSetOnSqlite, OpensWithDeclaredFieldsInTheirOrder) {
    EXPECT_EQ(
        lines.commandText(),
        "SELECT *\r\nFROM NM_DDHOD\r\nWHERE COD_EMPR = :COD_EMPR\r\nAND COD_EMPL = :COD_EMPL\r\n"
        "AND NRO_CONT = :NRO_CONT\r\n");
    lines.setIndexFieldNames("COD_ASIG");
    lines.open();
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.fieldCount(), 6);
    EXPECT_EQ(lines.field(0).name(), "nro_cont");
    // COD_ASIG is a fixed-width text of 15, so only its first six characters are compared. FIS201
    // comes first because the set is sorted by this field.
    EXPECT_EQ(lines.fieldValue("COD_ASIG").asString().substr(0, 6), "FIS201");
    EXPECT_EQ(lines.fieldValue("FEC_INIC"), Value(DateTime(45323.5)));
    EXPECT_EQ(lines.fieldValue("HOR_CONT"), Value(3));
    EXPECT_TRUE(lines.locate("NRO_CONT;COD_ASIG", {"9", "MAT101"}));  // padded texts match
    EXPECT_EQ(lines.fieldValue("HOR_CONT"), Value(4));
}

TEST_F(ClientDataSetOnSqlite, WithoutDeclaredFieldsTheColumnsBecomeFields) {
    ClientDataSet all("QryTodas");
    prepareLineQuery(all);
    all.params().byName("COD_EMPR").setAsSmallInt(1);
    all.params().byName("COD_EMPL").setAsFloat(1002);
    all.params().byName("NRO_CONT").setAsString("5");
    all.open();
    ASSERT_EQ(all.recordCount(), 1);
    // Used only before the close below, which takes the columns' fields away.
    const Field& contract = all.fieldByName("NRO_CONT");
    EXPECT_EQ(contract.dataType(), DataType::FixedString);
    EXPECT_EQ(contract.size(), 12);
    EXPECT_EQ(all.fieldByName("FEC_FINA").dataType(), DataType::DateTime);
    // The six letters are padded with nine blanks to the column's width of 15.
    EXPECT_EQ(all.fieldByName("COD_ASIG").asString(), "MAT101         ");
    // The label and the handler are set only to show, after reopening, that neither outlives the
    // close.
    all.fieldByName("COD_ASIG").setDisplayLabel("Asignatura");
    all.fieldByName("COD_ASIG").onGetText = [](const Field&, std::string& text, bool) {
        text = "oculto";
    };
    all.close();
    EXPECT_EQ(all.fieldCount(), 0);

    // Reopened, the columns' fields are as made: what was set on them at the last open is gone.
    all.params().byName("COD_EMPL").setAsFloat(1001);
    all.params().byName("NRO_CONT").setAsString("9");
    all.open();
    ASSERT_EQ(all.recordCount(), 2);
    EXPECT_EQ(all.fieldByName("COD_ASIG").displayLabel(), "COD_ASIG");
    EXPECT_EQ(trimRight(all.fieldByName("COD_ASIG").displayText()), "MAT101");
    all.close();
    all.sql().setText("SELECT COD_EMPR, COD_EMPL FROM NM_CONTR WHERE COD_EMPR = :COD_EMPR");
    all.open();
    EXPECT_EQ(all.fieldCount(), 2) << "other columns, other fields";
    EXPECT_EQ(all.findField("COD_ASIG"), nullptr);
}

TEST_F(ClientDataSetOnSqlite, PostAndDeleteReachTheServerBeforeTheirAfterEvents) {
    lines.open();
    std::vector<Value> totalsSeen;
    // The total is read from the database inside the event itself, so a post or delete that
    // reached the server only after its event would give the previous total.
    const auto total = [&](DataSet&) {
        totalsSeen.push_back(scalar("SELECT SUM(HOR_CONT) FROM NM_DDHOD WHERE COD_EMPL = 1001"));
    };
    lines.afterPost = total;
    lines.afterDelete = total;

    lines.append();
    lines.setFieldValue("COD_EMPR", 1);
    lines.setFieldValue("COD_EMPL", 1001);
    lines.setFieldValue("NRO_CONT", "9");
    lines.setFieldValue("COD_ASIG", "QUI301");
    lines.setFieldValue("HOR_CONT", 5);
    lines.post();  // 4 + 3 + 5
    lines.edit();
    lines.setFieldValue("HOR_CONT", 1);
    lines.post();  // the row just inserted is the one updated: 4 + 3 + 1
    lines.first();
    lines.remove();  // 3 + 1
    EXPECT_EQ(totalsSeen, (std::vector<Value>{Value(12), Value(8), Value(4)}));
    EXPECT_EQ(scalar("SELECT HOR_CONT FROM NM_DDHOD WHERE COD_ASIG = 'QUI301'"), Value(1));
}

// Rows entered, let go and sent together end as posting them one by one ends: the same rows
// in the set in the same order (a stable sort: each after its equals), the last one current
// and stored under the server's identity; a missing required value is refused as a post
// refuses it.
TEST_F(ClientDataSetOnSqlite, RowsSentTogetherEndAsTheirPostsWould) {
    // ART101 appears twice and MAT101 is already stored, so the order among equals shows. Sorted,
    // the set should read ART101/1, ART101/7, FIS201/3, MAT101/4, MAT101/2, QUI301/5.
    const std::vector<std::pair<const char*, int>> typed = {
        {"QUI301", 5}, {"ART101", 1}, {"MAT101", 2}, {"ART101", 7}};
    const auto enter = [&](ClientDataSet& ds, const std::pair<const char*, int>& row) {
        ds.append();
        ds.setFieldValue("COD_EMPR", 1);
        ds.setFieldValue("COD_EMPL", 1001);
        ds.setFieldValue("NRO_CONT", "9");
        ds.setFieldValue("COD_ASIG", row.first);
        ds.setFieldValue("HOR_CONT", row.second);
    };
    // `forRow` visits each row and leaves the current one as it was, which the checks of HOR_CONT
    // after each call rely on.
    const auto shown = [](ClientDataSet& ds) {
        std::vector<std::string> out;
        for (int i = 0; i < ds.recordCount(); ++i)
            ds.forRow(i, [&] {
                out.push_back(trimRight(ds.fieldValue("COD_ASIG").asString()) + "/" +
                              ds.fieldValue("HOR_CONT").asString());
            });
        return out;
    };
    // Posted one by one, then undone.
    lines.setIndexFieldNames("COD_ASIG");
    lines.open();
    // The rollback returns the table to its two lines for the second half. The dataset still holds
    // all six rows, so it has to be closed and reopened.
    db->beginTransaction();
    for (const auto& row : typed) {
        enter(lines, row);
        lines.post();
    }
    const std::vector<std::string> whenPosted = shown(lines);
    ASSERT_EQ(whenPosted.size(), 6u);
    ASSERT_EQ(lines.fieldValue("HOR_CONT"), Value(7));
    db->rollback();
    lines.close();

    lines.open();
    server::NewRows rows;
    for (const auto& row : typed) {
        enter(lines, row);
        // The row is taken while it is still being entered; the `cancel` then drops it from the
        // set, so the two must stay in this order.
        lines.addRowToPost(rows);
        lines.cancel();
    }
    EXPECT_EQ(lines.recordCount(), 2);  // nothing sent, nothing held yet
    // Made required only now, after the typed rows were taken, for the one refusal checked below.
    lines.fieldByName("HOR_CONT").setRequired(true);
    lines.append();
    try {
        lines.addRowToPost(rows);
        // Records the failure and goes on, where `FAIL()` would leave the test at once.
        ADD_FAILURE() << "a row without its required value was taken";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "El campo 'HOR_CONT' debe tener un valor");
    }
    lines.cancel();
    // The refused row must not have been added: still four.
    ASSERT_EQ(rows.rows.size(), typed.size());
    db->beginTransaction();
    const std::vector<std::int64_t> ids = db->insertAll(lines.providerName, rows);
    db->commit();
    // The set receives the rows only after the commit, together with the identities the server
    // gave them. `rows` is moved from and not used again.
    lines.addPostedRows(std::move(rows), ids);
    EXPECT_EQ(shown(lines), whenPosted);
    EXPECT_EQ(lines.fieldValue("HOR_CONT"), Value(7));
    // The current row is ART101/7, the last one entered. Updating it works only if it was stored
    // under the right identity, and the count below finds exactly one ART101 with 8.
    lines.edit();
    lines.setFieldValue("HOR_CONT", 8);
    lines.post();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE COD_ASIG = 'ART101' AND HOR_CONT = 8"),
              Value(1));
    // The two original lines plus the four sent.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE COD_EMPL = 1001 AND NRO_CONT = '9'"),
              Value(6));
}

// The two rows have the same values in every column the test fills, so an update that searched by
// values would change both. After it, one must still have 4 hours and only the other 9.
TEST_F(ClientDataSetOnSqlite, UpdateTouchesOnlyTheFetchedRowEvenAmongEqualRows) {
    exec(
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, HOR_CONT) VALUES"
        " (1, 1001, '10', 'MAT101', 4), (1, 1001, '10', 'MAT101', 4)");
    lines.params().byName("NRO_CONT").setAsString("10");
    lines.open();
    ASSERT_EQ(lines.recordCount(), 2);
    lines.last();
    lines.edit();
    lines.setFieldValue("HOR_CONT", 9);
    lines.post();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE NRO_CONT = '10' AND HOR_CONT = 4"),
              Value(1));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE NRO_CONT = '10' AND HOR_CONT = 9"),
              Value(1));
}

TEST_F(ClientDataSetOnSqlite, ARowChangedByAnotherUserIsRefusedAndTheEditKept) {
    lines.open();
    // Changed behind the dataset's back: it was opened before, so its row still holds 4 while the
    // table now has 7.
    exec("UPDATE NM_DDHOD SET HOR_CONT = 7 WHERE COD_ASIG = 'MAT101' AND COD_EMPL = 1001");
    lines.edit();
    lines.setFieldValue("HOR_CONT", 8);
    int afterPost = 0;
    lines.afterPost = [&](DataSet&) { ++afterPost; };
    // The refusal must leave the typed 8 in the edit, the other user's 7 in the table, and
    // `afterPost` not called.
    EXPECT_THROW(lines.post(), Error);
    EXPECT_EQ(lines.state(), DataSetState::Edit);
    EXPECT_EQ(lines.fieldValue("HOR_CONT"), Value(8));
    EXPECT_EQ(afterPost, 0);
    EXPECT_EQ(scalar("SELECT HOR_CONT FROM NM_DDHOD WHERE COD_ASIG = 'MAT101' AND COD_EMPL = 1001"),
              Value(7));
}

TEST_F(ClientDataSetOnSqlite, ExecuteRunsARowlessCommandWithItsParameters) {
    ClientDataSet remove("QryDeleteNmDdhod");
    remove.providerName = "DtsPDeleteNmDdhod";
    remove.remoteServer = db.get();
    // SQLite's own grammar wants DELETE FROM, so this form relies on the connection adapting the
    // statement.
    remove.sql().add("DELETE NM_DDHOD");
    remove.sql().add("WHERE COD_EMPR = :PCODEMPR AND");
    remove.sql().add("               COD_EMPL = :PCODEMPL AND");
    remove.sql().add("               NRO_CONT = :PNROCONT");
    remove.params().add("PCODEMPR", DataType::SmallInt).setAsSmallInt(1);
    remove.params().add("PCODEMPL", DataType::Float).setAsFloat(1001);
    remove.params().add("PNROCONT", DataType::String).setAsString("9");
    EXPECT_EQ(remove.sql().count(), 4);
    // Contract 9 of employee 1001 has two lines; the one left belongs to employee 1002.
    EXPECT_EQ(remove.execute(), 2);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD"), Value(1));
}

// The query names each parameter twice and the list holds each twice, but the values are set once
// by name. They must reach every place, or the outer query or the subquery would find nothing.
TEST_F(ClientDataSetOnSqlite, ParametersThatShareANameAreSetOnce) {
    ClientDataSet active("QryMaxNmContr");
    active.providerName = "DtsPMaxNmContr";
    active.remoteServer = db.get();
    active.setCommandText(
        "SELECT NRO_CONT FROM NM_CONTR WHERE COD_EMPR = :P_COD_EMPR AND COD_EMPL = :P_COD_EMPL"
        " AND NRO_CONT = (SELECT MAX(NRO_CONT) FROM NM_CONTR WHERE COD_EMPR = :P_COD_EMPR"
        " AND COD_EMPL = :P_COD_EMPL AND IND_ACTI <> 'I')");
    active.params().add("P_COD_EMPR", DataType::Integer);
    active.params().add("P_COD_EMPL", DataType::Float);
    active.params().add("P_COD_EMPR", DataType::Integer);
    active.params().add("P_COD_EMPL", DataType::Float);
    active.params().byName("P_COD_EMPR").setAsInteger(1);
    active.params().byName("P_COD_EMPL").setAsFloat(1001);
    active.open();
    ASSERT_EQ(active.recordCount(), 1);
    EXPECT_EQ(trimRight(active.fieldValue("NRO_CONT").asString()),
              "9");  // text order: "9" > "11" > "10"
}

// The sum is readable, 4 + 3 + 2 = 9, but belongs to no single table row. The post is therefore
// refused with a message naming the dataset, and the edit stays open.
TEST_F(ClientDataSetOnSqlite, RowsWithoutAnUpdateTableAreRefusedBeforeTheServer) {
    ClientDataSet sum("QrySumHorSema");
    sum.providerName = "DtsPSumHorSema";
    sum.remoteServer = db.get();
    sum.setCommandText("SELECT SUM(HOR_CONT) SUMA FROM NM_DDHOD");
    sum.open();
    EXPECT_EQ(sum.fieldValue("SUMA").asInteger(), 9);
    sum.edit();
    sum.setFieldValue("SUMA", 1);
    try {
        sum.post();
        FAIL() << "sin error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  "El conjunto de datos 'QrySumHorSema' no se puede actualizar: su consulta no es "
                  "de una sola tabla");
    }
    EXPECT_EQ(sum.state(), DataSetState::Edit);
}

// No fixture here: `remoteServer` is never set, so the open must fail with a clear message and
// leave the dataset closed.
TEST(ClientDataSetWithoutServer, NamesTheMissingConnection) {
    ClientDataSet ds("QrySinConexion");
    ds.setCommandText("SELECT 1");
    try {
        ds.open();
        FAIL() << "sin error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  "El conjunto de datos 'QrySinConexion' no tiene conexión con el servidor de "
                  "aplicaciones");
    }
    EXPECT_FALSE(ds.active());
    // A bare LF also separates lines. The command text is rebuilt with CR LF after each one, the
    // last included, and lines are indexed from 0.
    ds.sql().setText("SELECT *\nFROM NM_DHODO");
    EXPECT_EQ(ds.commandText(), "SELECT *\r\nFROM NM_DHODO\r\n");
    EXPECT_EQ(ds.sql()[1], "FROM NM_DHODO");
    ds.sql().clear();
    EXPECT_EQ(ds.sql().count(), 0);
}

}  // namespace
}  // namespace zd::db::testing
