// Insert, post, cancel and delete: row positions, what is sent to store, refusals, and
// handlers that close and reopen the dataset whose event is running.
#include <gtest/gtest.h>

#include "local_data.h"
#include "platform/core/error.h"

namespace zd::db::testing {
namespace {

// Drives a dataset of three in-memory teachers through its edit states and checks three results:
// the row order, the current row and the changes that reach applyChange. SetUp declares the
// fields, gives the rows and opens the set, so a test starts browsing on Ana unless it moves
// first. names() reads through forRow, which leaves the current row where it was, so it can be
// called between steps. RecordingDataSet keeps accepted changes in memory and throws while its
// refuse text is set.
class Editing : public ::testing::Test {
protected:
    void SetUp() override {
        declareTeacherFields(ds);
        ds.setLocalData(teacherRows());
        ds.open();
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int i = 0; i < ds.recordCount(); ++i)
            ds.forRow(i, [&] { out.push_back(ds.fieldValue("NOMBRE").asString()); });
        return out;
    }
    RecordingDataSet ds{"Docentes"};
};

TEST_F(Editing, InsertGoesBeforeTheCurrentRowAndAppendAtTheEnd) {
    ds.next();  // bruno
    // The new row takes the current position, 2, and pushes bruno to 3; the set has no index, so
    // the post leaves it there.
    ds.insert();
    EXPECT_EQ(ds.recNo(), 2);
    ds.setFieldValue("NOMBRE", "Nuevo");
    ds.post();
    EXPECT_EQ(names(), (std::vector<std::string>{"Ana", "Nuevo", "bruno", "Carla"}));
    EXPECT_EQ(ds.recNo(), 2);
    ds.first();
    // The append ignores the current row: from row 1 of four, the new row still becomes row 5.
    ds.append();
    ds.setFieldValue("NOMBRE", "Último");
    ds.post();
    EXPECT_EQ(ds.recNo(), 5);
    EXPECT_EQ(names().back(), "Último");
}

TEST_F(Editing, CancelOfAnInsertReturnsToThePreviousRow) {
    ds.last();
    ds.append();
    ds.setFieldValue("NOMBRE", "Temporal");
    // The unposted row is dropped and the row that was current before the append, Carla, is
    // current again.
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Carla"));
    ds.first();
    ds.edit();
    ds.setFieldValue("NOMBRE", "Cambio");
    ds.cancel();
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Ana"));
}

TEST_F(Editing, DeleteInInsertStateOnlyCancels) {
    ds.insert();
    ds.setFieldValue("COD", 1);  // the key of an existing row: still nothing is deleted
    // In Insert state the pending row is all there is to drop, so applyChange is not called and
    // the row it was inserted before, Ana, becomes current.
    ds.remove();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_TRUE(ds.changes.empty());
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Ana"));
}

TEST_F(Editing, PostedRowKeepsItsSortedPlaceAndStaysCurrent) {
    ds.setIndexFieldNames("NOMBRE");  // byte order: Ana, Carla, bruno
    EXPECT_EQ(names(), (std::vector<std::string>{"Ana", "Carla", "bruno"}));
    ds.edit();
    ds.setFieldValue("NOMBRE", "Zoe");
    // The post re-sorts the row: by bytes "Z" follows "C" and precedes the lower-case "b", so the
    // row moves from position 1 to 2 and the cursor goes with it.
    ds.post();
    EXPECT_EQ(names(), (std::vector<std::string>{"Carla", "Zoe", "bruno"}));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Zoe"));
    // Inserted before Zoe at position 2, but the index decides on post: "Beto" sorts before
    // "Carla", so it ends at position 1.
    ds.insert();
    ds.setFieldValue("NOMBRE", "Beto");
    ds.post();
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Beto"));
}

TEST_F(Editing, APostedRowAmongEqualKeysTakesTheStableSortsPlace) {
    auto codes = [&] {
        std::vector<std::int64_t> out;
        for (int i = 0; i < ds.recordCount(); ++i)
            ds.forRow(i, [&] { out.push_back(ds.fieldValue("COD").asInteger()); });
        return out;
    };
    // The caller must already have begun an insert, append or edit, because where the row stood
    // then decides its place among equal keys.
    auto post = [&](std::int64_t code, const char* city) {
        ds.setFieldValue("COD", code);
        ds.setFieldValue("CIUDAD", city);
        ds.post();
        EXPECT_EQ(ds.fieldValue("COD").asInteger(), code);  // the posted row stays current
    };
    ds.setIndexFieldNames("CIUDAD");
    EXPECT_EQ(codes(), (std::vector<std::int64_t>{2, 1, 3}));  // Bogotá, Cali, Cali
    ds.last();
    ds.insert();  // between the two "Cali": it stays there
    post(4, "Cali");
    EXPECT_EQ(codes(), (std::vector<std::int64_t>{2, 1, 4, 3}));
    ds.append();  // after its equals
    post(5, "Cali");
    // An appended row starts from the end, so it lands after its equals: 6 goes behind 2, the only
    // other "Bogotá".
    ds.append();
    post(6, "Bogotá");
    EXPECT_EQ(codes(), (std::vector<std::int64_t>{2, 6, 1, 4, 3, 5}));
    // Edited rows: moved past their new equals towards where they stood.
    ASSERT_TRUE(ds.locate("COD", {1}));
    ds.edit();
    post(1, "Bogotá");
    ASSERT_TRUE(ds.locate("COD", {3}));
    // Row 3 comes from the "Cali" group below, so it enters "Bogotá" at the near end, behind 2, 6
    // and 1.
    ds.edit();
    post(3, "Bogotá");
    EXPECT_EQ(codes(), (std::vector<std::int64_t>{2, 6, 1, 3, 4, 5}));
    ASSERT_TRUE(ds.locate("COD", {2}));
    ds.edit();
    // The move goes the other way here: row 2 stood above the "Cali" rows, so it stops before 4
    // and 5 instead of after them.
    post(2, "Cali");
    EXPECT_EQ(codes(), (std::vector<std::int64_t>{6, 1, 3, 2, 4, 5}));
}

TEST_F(Editing, ChangesCarryWhatTheServerNeeds) {
    ds.edit();
    ds.setFieldValue("NOMBRE", "Ana María");
    ds.post();
    ASSERT_EQ(ds.changes.size(), 1u);
    // This refers into the vector, and a later post or delete may reallocate it, so it is read
    // only before the next change is stored.
    const server::Change& update = ds.changes[0];
    EXPECT_EQ(update.kind, server::Change::Kind::Update);
    // The calculated NOMBRE_CIUDAD is left out, which makes the indexes below 0 for COD, 1 for
    // NOMBRE and 2 for CIUDAD.
    ASSERT_EQ(update.fields.size(), 3u);  // data fields only
    EXPECT_EQ(update.fields[0].name, "COD");
    EXPECT_TRUE(update.fields[0].inKey);
    EXPECT_FALSE(update.fields[0].changed);
    EXPECT_EQ(update.fields[1].original, Value("Ana"));
    EXPECT_EQ(update.fields[1].current, Value("Ana María"));
    EXPECT_TRUE(update.fields[1].changed);
    EXPECT_FALSE(update.fields[2].changed);

    // The next update starts from what was stored; the pending edit of a deleted row is not sent.
    ds.edit();
    ds.setFieldValue("NOMBRE", "Otra");
    // Deleting in Edit state sends a single Delete whose original is the last stored name, neither
    // the unposted "Otra" nor the "Ana" first read.
    ds.remove();
    ASSERT_EQ(ds.changes.size(), 2u);
    EXPECT_EQ(ds.changes[1].kind, server::Change::Kind::Delete);
    EXPECT_EQ(ds.changes[1].fields[1].original, Value("Ana María"));

    ds.insert();
    ds.setFieldValue("COD", 9);
    ds.post();
    EXPECT_EQ(ds.changes[2].kind, server::Change::Kind::Insert);
    EXPECT_EQ(ds.changes[2].fields[0].current, Value(9));
    // CIUDAD was not filled before the post, so it travels as null.
    EXPECT_TRUE(ds.changes[2].fields[2].current.isNull());
}

TEST_F(Editing, RefusedStoreKeepsTheEditAndSkipsAfterPost) {
    int afterPost = 0;
    ds.afterPost = [&](DataSet&) { ++afterPost; };
    // While this text is set, applyChange throws it before recording the change.
    ds.refuse = "El registro fue modificado por otro usuario";
    ds.edit();
    ds.setFieldValue("NOMBRE", "Ana María");
    EXPECT_THROW(ds.post(), Error);
    // The set stays in Edit with the typed value, so the user can correct it and post again, or
    // cancel.
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Ana María"));
    EXPECT_EQ(afterPost, 0);
    // Back to browsing, so the refused delete below starts from a row with no pending edit.
    ds.cancel();
    EXPECT_THROW(ds.remove(), Error);
    EXPECT_EQ(ds.recordCount(), 3);
    ds.refuse.clear();
    // The same delete goes through once the refusal is lifted, so the failed attempt left the set
    // usable.
    ds.remove();
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST_F(Editing, DeleteMakesTheNextRowCurrent) {
    ds.next();
    ds.remove();
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Carla"));
    // Carla is now the last row, yet eof stays false: being on the last row is not the same as
    // having run past it.
    EXPECT_FALSE(ds.eof());
    ds.remove();  // the last row: the new last row is current, at the end
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Ana"));
    EXPECT_TRUE(ds.eof());
    ds.remove();
    EXPECT_TRUE(ds.isEmpty());
    // With no row left, a field reads as null, while a delete is an error.
    EXPECT_TRUE(ds.fieldByName("NOMBRE").isNull());
    try {
        ds.remove();
        FAIL() << "sin error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "No se puede realizar esta operación en un conjunto de datos vacío");
    }
}

TEST_F(Editing, DeletingWhileWalkingVisitsEveryRow) {
    int visited = 0;
    ds.first();
    while (!ds.eof()) {
        ++visited;
        // A delete already makes the following row current, so next() runs only when the row is
        // kept; doing both would skip a row. Ana is deleted, bruno is passed over, and deleting
        // Carla falls back to bruno with eof set, which ends the loop after three visits. The
        // literal carries the two blanks that fill the width of 6.
        if (ds.fieldValue("CIUDAD") == Value("Cali  "))
            ds.remove();
        else
            ds.next();
    }
    EXPECT_EQ(visited, 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"bruno"}));
}

// The record read while browsing is the row as stored: an edit starts from it, and a delete
// taken back or a return to a checkpoint taken while browsing shows it again.
TEST_F(Editing, TakenBackOperationsShowTheRecordTheyStartedFrom) {
    ds.next();  // bruno
    const auto browsing = ds.checkpoint();
    ds.edit();
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("bruno"));
    ds.setFieldValue("NOMBRE", "Bruno");
    ds.post();
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Bruno"));
    // The post had already replaced the stored row, so the return must restore both the current
    // record and the row that names() reads.
    ds.returnTo(*browsing);
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("bruno"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Ana", "bruno", "Carla"}));

    // The handler takes the delete back before throwing, so the error reaches the caller of
    // remove() with all three rows present and bruno current.
    ds.afterDelete = [](DataSet& d) {
        d.takeBack();
        throw Error("El servidor deshizo el borrado");
    };
    EXPECT_THROW(ds.remove(), Error);
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("bruno"));
    EXPECT_EQ(ds.fieldValue("COD"), Value(2));
}

TEST_F(Editing, InactiveAndReadOnlySetsRefuse) {
    struct Case {
        const char* what;
        std::function<void(DataSet&)> op;
    };
    const Case cases[] = {
        {"edit", [](DataSet& d) { d.edit(); }},
        {"insert", [](DataSet& d) { d.insert(); }},
        {"append", [](DataSet& d) { d.append(); }},
        {"remove", [](DataSet& d) { d.remove(); }},
        {"next", [](DataSet& d) { d.next(); }},
        {"first", [](DataSet& d) { d.first(); }},
        {"recNo", [](DataSet& d) { d.setRecNo(1); }},
        {"post", [](DataSet& d) { d.post(); }},
        {"locate", [](DataSet& d) { d.locate("COD", {1}); }},
    };
    ds.close();
    for (const Case& c : cases) {
        try {
            c.op(ds);
            ADD_FAILURE() << c.what << ": sin error";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), "El conjunto de datos 'Docentes' no está abierto") << c.what;
        }
    }
    ds.cancel();  // nothing pending: nothing to do, even when closed
    ds.readOnly = true;
    ds.open();
    // These are the first four entries of the table, the operations that begin a change, so
    // reordering the table would alter what is checked here.
    for (const Case& c : {cases[0], cases[1], cases[2], cases[3]}) {
        try {
            c.op(ds);
            ADD_FAILURE() << c.what << ": sin error";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), "El conjunto de datos 'Docentes' es de solo lectura") << c.what;
        }
    }
}

TEST_F(Editing, FailingNewRecordLeavesTheInsertWithWhatWasFilled) {
    ds.onNewRecord = [](DataSet& d) {
        d.setFieldValue("COD", 10);
        throw Error("El servidor no responde");
    };
    // The handler's error leaves insert(), but the new row is not discarded: COD 10, set before
    // the throw, is still there for the caller to keep or cancel.
    EXPECT_THROW(ds.insert(), Error);
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_EQ(ds.fieldValue("COD"), Value(10));
}

// A rule that re-reads the whole set from inside the event of a post or a delete, and
// returns to the row it was on; the operation must end cleanly on the reopened set.
TEST_F(Editing, HandlersMayCloseAndReopenTheSetTheyRunFor) {
    struct Case {
        const char* what;
        std::function<void(DataSet&)> bind;
        std::function<void(DataSet&)> act;
        const char* currentName;
    };
    // The bookmark is taken before the close, so after the reopen it belongs to an earlier open
    // and leads back to the same position, not to the same row.
    const auto reopenAtSamePlace = [](DataSet& d) {
        const Bookmark mark = d.bookmark();
        d.close();
        d.open();
        d.gotoBookmark(mark);
    };
    const Case cases[] = {
        {"AfterPost", [&](DataSet& d) { d.afterPost = reopenAtSamePlace; },
         [](DataSet& d) {
             d.next();
             d.edit();
             d.setFieldValue("NOMBRE", "Bruno");
             // The reopen reads the local rows again, so position 2 shows the original "bruno" and
             // not the posted "Bruno".
             d.post();
         },
         "bruno"},
        {"AfterDelete", [&](DataSet& d) { d.afterDelete = reopenAtSamePlace; },
         [](DataSet& d) {
             d.next();
             // The delete makes Carla current at position 2; the reopen brings back all three
             // rows, and position 2 is bruno again.
             d.remove();
         },
         "bruno"},
        {"AfterCancel", [&](DataSet& d) { d.afterCancel = reopenAtSamePlace; },
         [](DataSet& d) {
             d.last();
             d.insert();
             d.cancel();
         },
         "Carla"},
        {"AfterScroll",
         [&](DataSet& d) {
             d.afterScroll = [&](DataSet& s) {
                 // Cleared before the reopen, so that the moves made there cannot run this handler
                 // again.
                 s.afterScroll = nullptr;  // once
                 reopenAtSamePlace(s);
             };
         },
         [](DataSet& d) { d.last(); }, "Carla"},
        {"OnValidate",
         [&](DataSet& d) {
             d.fieldByName("NOMBRE").onValidate = [](Field& f) {
                 f.dataSet().close();
                 f.dataSet().open();
             };
         },
         [](DataSet& d) {
             d.edit();
             EXPECT_THROW(d.setFieldValue("NOMBRE", "x"), Error);  // its edit is gone
         },
         "Ana"},
    };
    for (const Case& c : cases) {
        // A new set for each case, since a bound handler would otherwise still run in the cases
        // that follow.
        RecordingDataSet d("Docentes");
        declareTeacherFields(d);
        d.setLocalData(teacherRows());
        d.open();
        c.bind(d);
        c.act(d);
        EXPECT_EQ(d.state(), DataSetState::Browse) << c.what;
        EXPECT_EQ(d.recordCount(), 3) << c.what;  // local data: the reopen reads the same rows
        EXPECT_EQ(d.fieldValue("NOMBRE"), Value(c.currentName)) << c.what;
    }
}

}  // namespace
}  // namespace zd::db::testing
