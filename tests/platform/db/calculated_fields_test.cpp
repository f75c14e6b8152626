// Calculated values kept with their rows and recomputed only when what they read changes;
// reference lookups shared within one action.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "local_data.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/action_scope.h"
#include "platform/db/client_dataset.h"
#include "platform/db/data_source.h"
#include "server/backends.h"
#include "server/database_tools.h"

namespace zd::db::testing {
namespace {

// The teachers with two calculated fields: LETRA reads NOMBRE, ZONA reads CIUDAD, and
// ZONA_LETRA reads both of them. `computed` counts each field's computations.
class KeptCalculations : public ::testing::Test {
protected:
    // The fields and the handler are in place before the open, because opening already computes
    // the first row. Tests therefore start with one computation of each calculated field on
    // record.
    void SetUp() override {
        ds.addField(fieldDef("COD", DataType::Integer));
        ds.addField(fieldDef("NOMBRE", DataType::String, 10));
        ds.addField(fieldDef("CIUDAD", DataType::FixedString, 6));
        addCalculated("LETRA", "NOMBRE");
        addCalculated("ZONA", "CIUDAD");
        addCalculated("ZONA_LETRA", "ZONA;LETRA");
        // One call may have several fields due, so the order inside matters: LETRA and ZONA are
        // set before ZONA_LETRA reads them. Each block runs only when its field is due, which is
        // what lets the tests count recomputations.
        ds.onCalcFields = [this](DataSet& d) {
            for (const char* name : {"LETRA", "ZONA", "ZONA_LETRA"})
                if (d.calculationDue(name)) ++computed[name];
            if (d.calculationDue("LETRA"))
                d.setFieldValue("LETRA", d.fieldByName("NOMBRE").asString().substr(0, 1));
            // CIUDAD is a fixed-width text of 6, so trailing blanks are cut before the value is
            // used: "Cali" gives "Z-Cali" whether padded or not.
            if (d.calculationDue("ZONA"))
                d.setFieldValue("ZONA", "Z-" + trimRight(d.fieldByName("CIUDAD").asString()));
            if (d.calculationDue("ZONA_LETRA"))
                d.setFieldValue("ZONA_LETRA", d.fieldByName("ZONA").asString() + "/" +
                                                  d.fieldByName("LETRA").asString());
        };
        ds.setLocalData(teacherRows());
        ds.open();
    }
    // `dependsOn` lists the fields read, separated by semicolons, and may name other calculated
    // fields, as ZONA_LETRA does.
    void addCalculated(const char* name, const char* dependsOn) {
        FieldDef def = fieldDef(name, DataType::String, 20, FieldKind::Calculated);
        def.dependsOn = dependsOn;
        ds.addField(def);
    }
    std::string text(const char* name) { return ds.fieldByName(name).asString(); }

    RecordingDataSet ds{"Docentes"};
    std::map<std::string, int> computed;
};

// The open computes row 0. In the first pass `forRow` computes row 2 and `next` row 1, while
// `prior` finds row 0 already done, which makes 3. The other two passes add nothing.
TEST_F(KeptCalculations, ARowIsComputedOnceHoweverOftenItIsShownOrVisited) {
    EXPECT_EQ(computed["ZONA_LETRA"], 1);
    for (int pass = 0; pass < 3; ++pass) {
        ds.forRow(2, [&] { EXPECT_EQ(text("ZONA_LETRA"), "Z-Cali/C"); });
        ds.next();
        ds.prior();
    }
    EXPECT_EQ(computed["ZONA_LETRA"], 3) << "rows 0, 2 and 1, each once";
    ds.close();
    ds.open();
    EXPECT_EQ(computed["ZONA_LETRA"], 4) << "reopening computes afresh";
}

// The change travels along the dependencies: CIUDAD makes ZONA due, and ZONA makes ZONA_LETRA due.
// LETRA reads only NOMBRE, so it keeps its value.
TEST_F(KeptCalculations, AChangeRecomputesExactlyWhatReadsItAndTellsTheDataSources) {
    DataSource source(&ds);
    std::vector<std::string> changed;
    // A null field means that the record as a whole may have changed, not one field; it is logged
    // as "(registro)".
    const Subscription listening = source.addDataListener(
        [&](Field* f) { changed.push_back(f ? f->name() : std::string("(registro)")); });
    ds.edit();
    // Both logs are emptied after `edit`, which sends notifications of its own, so that what
    // follows comes from the assignment alone.
    computed.clear();
    changed.clear();

    ds.setFieldValue("CIUDAD", "Pasto");
    // Comparing the whole map also proves that LETRA was not computed, since an extra key would
    // make the maps differ. That needs the `clear` before it, because reading with `computed[...]`
    // inserts a zero entry.
    EXPECT_EQ(computed, (std::map<std::string, int>{{"ZONA", 1}, {"ZONA_LETRA", 1}}));
    EXPECT_EQ(changed, (std::vector<std::string>{"CIUDAD", "ZONA", "ZONA_LETRA"}));
    EXPECT_EQ(text("ZONA_LETRA"), "Z-Pasto/A");
    EXPECT_EQ(text("LETRA"), "A") << "kept, not recomputed";

    computed.clear();
    ds.setFieldValue("COD", 9);  // read by no calculated field
    ds.post();
    EXPECT_TRUE(computed.empty());
    // Row 1 has not been visited yet, so moving there computes it once; coming back to row 0
    // computes nothing.
    ds.next();
    ds.prior();
    EXPECT_EQ(computed["ZONA"], 1) << "only the row moved to for the first time";
    EXPECT_EQ(text("ZONA_LETRA"), "Z-Pasto/A") << "the posted row keeps its values";
}

// The edit turns LETRA from "A" into "B". Cancelling must bring back the earlier calculated values
// along with the row, so the handler is not called again.
TEST_F(KeptCalculations, ACancelledEditShowsTheValuesAsTheyWereWithoutRecomputing) {
    ds.edit();
    ds.setFieldValue("NOMBRE", "Beatriz");
    EXPECT_EQ(text("LETRA"), "B");
    computed.clear();
    ds.cancel();
    EXPECT_TRUE(computed.empty());
    EXPECT_EQ(text("ZONA_LETRA"), "Z-Cali/A");
}

TEST_F(KeptCalculations, RecalculateRefreshesTheNamedFieldsAndTheirDependents) {
    // Visiting row 1 and returning leaves both rows with kept values, so the counts after the
    // `clear` come from `recalculate` alone.
    ds.next();
    ds.prior();
    computed.clear();
    ds.recalculate("ZONA");
    EXPECT_EQ(computed, (std::map<std::string, int>{{"ZONA", 1}, {"ZONA_LETRA", 1}}));
    // Row 1 still has its values from the first visit, so the count stays at 1: `recalculate`
    // refreshed the current row only.
    ds.next();
    ds.prior();
    EXPECT_EQ(computed["ZONA"], 1) << "the refreshed values are kept with the row";
    // Both a field that is not calculated and a name that does not exist are refused.
    EXPECT_THROW(ds.recalculate("NOMBRE"), Error);
    EXPECT_THROW(ds.recalculate("NO_EXISTE"), Error);
}

// The wrong name is accepted when the field is added and refused at open, when the dependencies
// must be resolved. The dataset must then be left closed.
TEST(KeptCalculationsDeclaration, AnUnknownDependencyIsRefusedAtOpen) {
    RecordingDataSet ds("Docentes");
    declareTeacherFields(ds);
    FieldDef def = fieldDef("MAL", DataType::String, 5, FieldKind::Calculated);
    def.dependsOn = "NO_EXISTE";
    ds.addField(def);
    ds.setLocalData(teacherRows());
    EXPECT_THROW(ds.open(), Error);
    EXPECT_FALSE(ds.active());
}

// Only a calculated field declared: each open makes the columns' fields before it and each
// close takes them away again, however often it is reopened.
TEST(KeptCalculationsDeclaration, TheColumnsComeAndGoBesideAKeptCalculatedField) {
    RecordingDataSet ds("Docentes");
    ds.addField(fieldDef("ETIQUETA", DataType::String, 20, FieldKind::Calculated));
    // This field declares no `dependsOn`, and the handler sets it without asking whether it is
    // due.
    ds.onCalcFields = [](DataSet& d) {
        d.setFieldValue("ETIQUETA", trimRight(d.fieldByName("NOMBRE").asString()) + "#" +
                                        d.fieldByName("COD").asString());
    };
    ds.setLocalData(rowSet({{"COD", DataType::Integer, 0}, {"NOMBRE", DataType::String, 10}},
                           {{Value(7), Value("Ana")}}));
    for (int open = 0; open < 4; ++open) {
        ds.open();
        // Two columns plus the declared field make three. The columns come first, so ETIQUETA
        // moves to index 2 while open and back to 0 after the close.
        ASSERT_EQ(ds.fieldCount(), 3);
        EXPECT_EQ(ds.field(0).name(), "COD");
        EXPECT_EQ(ds.fieldByName("etiqueta").index(), 2);
        EXPECT_EQ(ds.fieldByName("ETIQUETA").asString(), "Ana#7");
        ds.close();
        ASSERT_EQ(ds.fieldCount(), 1) << "open " << open;
        EXPECT_EQ(ds.findField("NOMBRE"), nullptr);
        EXPECT_EQ(ds.fieldByName("ETIQUETA").index(), 0);
    }
}

// A connection that counts the opens it passes on to the real one.
class CountingOpens : public server::Connection {
public:
    // Only a reference is kept, so the target must outlive this object.
    explicit CountingOpens(server::Connection& target) : target_(target) {}
    int opens = 0;
    server::ResultSet open(const std::string& provider, const std::string& sql,
                           const std::vector<server::Param>& params) override {
        ++opens;
        return target_.open(provider, sql, params);
    }
    server::ApplyResult apply(const std::string& provider, const server::Change& change) override {
        return target_.apply(provider, change);
    }
    int execute(const std::string& provider, const std::string& sql,
                const std::vector<server::Param>& params) override {
        return target_.execute(provider, sql, params);
    }
    Value call(const std::string& method, const std::vector<Value>& args) override {
        return target_.call(method, args);
    }
    void beginTransaction() override { target_.beginTransaction(); }
    void commit() override { target_.commit(); }
    void rollback() override { target_.rollback(); }
    bool inTransaction() const override { return target_.inTransaction(); }

private:
    server::Connection& target_;
};

// Two connections share one database file: the dataset reads through the counting wrapper around
// `db_`, while `other_` makes changes that the dataset is not told about and that are not counted.
class SharedLookups : public ::testing::Test {
protected:
    void SetUp() override {
        // A random folder name keeps runs at the same time, or the remains of an earlier one, from
        // sharing a database.
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() /
                  ("zd_shared_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        const std::string path = (folder_ / "docentes.db").string();
        server::createSchema(path);
        db_ = server::openSqliteConnection(path);
        other_ = server::openSqliteConnection(path);
        other_->execute("DtsPGeneral",
                        "INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, NOM_CARG) VALUES"
                        " (1, 'DOC01', 'Docente'), (1, 'COORD', 'Coordinador')",
                        {});
        counting_ = std::make_unique<CountingOpens>(*db_);
        query.providerName = "DtsPBiCargo";
        query.remoteServer = counting_.get();
        query.shareWithinAction = true;
        query.setCommandText(
            "SELECT NOM_CARG FROM BI_CARGO WHERE COD_EMPR = 1 AND COD_CARG = :CARGO");
        query.params().add("CARGO", DataType::String);
    }
    void TearDown() override {
        // The wrapper goes before the connection it refers to, and both connections before the
        // folder, since some systems refuse to delete an open file. The `error_code` overload
        // keeps a failed removal from throwing.
        counting_.reset();
        db_.reset();
        other_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Closes and reopens the query for each code, so every call asks for the rows again; whether
    // the server is reached is up to the sharing. Returns an empty text when no row matches.
    std::string nameOf(const char* code) {
        query.close();
        query.params().byName("CARGO").setAsString(code);
        query.open();
        return query.isEmpty() ? std::string() : trimRight(query.field(0).asString());
    }

    ClientDataSet query{"QryBiCargo"};
    std::unique_ptr<server::Connection> db_, other_;
    std::unique_ptr<CountingOpens> counting_;
    std::filesystem::path folder_;
};

// DOC01 and COORD cost one open each. The repeated DOC01 reads add none, even after the inner
// scope has ended and the other connection has changed the name, so the count stays at 2. The next
// action reads afresh and makes it 3.
TEST_F(SharedLookups, OneActionReadsEachLookupOnceAndTheNextActionSeesOtherChanges) {
    {
        ActionScope action;
        EXPECT_EQ(nameOf("DOC01"), "Docente");
        EXPECT_EQ(nameOf("COORD"), "Coordinador");
        {
            ActionScope inner;  // joins the outer action
            EXPECT_EQ(nameOf("DOC01"), "Docente");
        }
        other_->execute("DtsPGeneral",
                        "UPDATE BI_CARGO SET NOM_CARG = 'Profesor' WHERE COD_CARG = 'DOC01'", {});
        EXPECT_EQ(nameOf("DOC01"), "Docente") << "within the action the name read is kept";
        EXPECT_EQ(counting_->opens, 2);
    }
    ActionScope next;
    EXPECT_EQ(nameOf("DOC01"), "Profesor");
    EXPECT_EQ(counting_->opens, 3);
}

// Sharing needs both an action and the mark on the dataset. Two reads without an action send 2
// opens, and two unmarked reads inside one send 2 more.
TEST_F(SharedLookups, WithoutAnActionOrUnmarkedEveryOpenIsSent) {
    nameOf("DOC01");
    nameOf("DOC01");
    EXPECT_EQ(counting_->opens, 2);
    ActionScope action;
    query.shareWithinAction = false;
    nameOf("DOC01");
    nameOf("DOC01");
    EXPECT_EQ(counting_->opens, 4);
}

}  // namespace
}  // namespace zd::db::testing
