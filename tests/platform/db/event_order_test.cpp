// Each operation raises exactly the events of the framework's event-order table, in order.
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "local_data.h"

namespace zd::db::testing {
namespace {

using Events = std::vector<std::string>;

// Compares the events an operation raises with a table of expected sequences. A case has an
// arrange step, which brings the dataset to its starting state, and an act step, the operation
// under test; the log is cleared between them. Dataset events, the events of the NOMBRE field and
// the "Apply" entries for what is sent to the server share one list, so the table also fixes when
// the server step comes. A last test checks the dataset state that the handlers see.
struct EventCase {
    const char* name;
    std::function<void(DataSet&)> arrange;  // after the fixture is declared (not opened)
    std::function<void(DataSet&)> act;
    Events expected;
};

// GoogleTest finds this function by argument type and uses it to show a parameter; without it, a
// failure would print the raw bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

void openSet(DataSet& ds) {
    ds.open();
}
// Leaves an edit with a changed field, which counts as modified: moving away posts it instead of
// cancelling it.
void editName(DataSet& ds) {
    ds.open();
    ds.edit();
    ds.setFieldValue("NOMBRE", "Ana María");
}
// Leaves a new row with its key filled in, not yet posted.
void insertRow(DataSet& ds) {
    ds.open();
    ds.insert();
    ds.setFieldValue("COD", 4);
}

// Carries the mark from the arrange step of GotoBookmark to its act step, which are separate
// functions with no other shared place. It is set again each time that case is arranged.
Bookmark lastRow;

// Has no OnCalcFields: a new row starts with its calculated fields empty and is not computed until
// a value is assigned or the row is posted. This list and kScroll must stay above kCases, which
// copies them, because objects in one source file are initialized in the order they are written.
const Events kNewRecord = {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert",
                           "AfterScroll"};
// Holds for a move to a row not yet computed. Going back to a computed row leaves OnCalcFields
// out, as in GotoBookmark.
const Events kScroll = {"BeforeScroll", "OnCalcFields", "AfterScroll"};

// Takes the first list by value, so that it can be extended and returned while the shared
// constants stay unchanged.
Events then(Events first, const Events& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// An empty expected list is a check too: the operation must raise nothing at all. A null arrange
// means that act starts on a closed set. With no rows, as in OpenEmpty, there is nothing to
// compute or scroll to, so both OnCalcFields and AfterScroll are missing.
const EventCase kCases[] = {
    {"Open",
     nullptr,
     [](DataSet& ds) { ds.open(); },
     {"BeforeOpen", "OnCalcFields", "AfterOpen", "AfterScroll"}},
    {"OpenEmpty",
     [](DataSet& ds) { ds.setLocalData(rowSet(teacherRows().columns, {})); },
     [](DataSet& ds) { ds.open(); },
     {"BeforeOpen", "AfterOpen"}},
    {"Close", openSet, [](DataSet& ds) { ds.close(); }, {"BeforeClose", "AfterClose"}},
    {"CloseDropsEditWithoutCancel",
     editName,
     [](DataSet& ds) { ds.close(); },
     {"BeforeClose", "AfterClose"}},
    {"Insert", openSet, [](DataSet& ds) { ds.insert(); }, kNewRecord},
    {"Append", openSet, [](DataSet& ds) { ds.append(); }, kNewRecord},
    {"InsertPostsModifiedEdit", editName, [](DataSet& ds) { ds.insert(); },
     then({"BeforePost", "Apply(Update)", "AfterPost"}, kNewRecord)},
    {"InsertCancelsUnmodifiedEdit",
     [](DataSet& ds) {
         ds.open();
         // No field is assigned, so the edit is unmodified and the insert cancels it. Compare
         // InsertPostsModifiedEdit, where the same insert posts first.
         ds.edit();
     },
     [](DataSet& ds) { ds.insert(); }, then({"BeforeCancel", "AfterCancel"}, kNewRecord)},
    {"Edit", openSet, [](DataSet& ds) { ds.edit(); }, {"BeforeEdit", "AfterEdit"}},
    {"EditWhileEditing", editName, [](DataSet& ds) { ds.edit(); }, {}},
    {"EditOnEmptyInserts",
     [](DataSet& ds) {
         ds.setLocalData(rowSet(teacherRows().columns, {}));
         // There is no row to edit, so edit() starts a new one and raises the insert events,
         // without BeforeEdit or AfterEdit.
         ds.open();
     },
     [](DataSet& ds) { ds.edit(); }, kNewRecord},
    {"Assign",
     [](DataSet& ds) {
         ds.open();
         // Assigning needs edit state. The calculated fields are recomputed between the check and
         // OnChange, so an OnChange handler reads them up to date.
         ds.edit();
     },
     [](DataSet& ds) { ds.setFieldValue("NOMBRE", "Ana María"); },
     {"NOMBRE.OnValidate", "OnCalcFields", "NOMBRE.OnChange"}},
    {"PostEdit",
     editName,
     [](DataSet& ds) { ds.post(); },
     {"BeforePost", "Apply(Update)", "AfterPost"}},
    {"PostUnchangedEditSkipsServer",
     [](DataSet& ds) {
         ds.open();
         // Nothing was assigned, so the post runs its own events but sends no update.
         ds.edit();
     },
     [](DataSet& ds) { ds.post(); },
     {"BeforePost", "AfterPost"}},
    {"PostInsert",
     insertRow,
     [](DataSet& ds) { ds.post(); },
     {"BeforePost", "Apply(Insert)", "OnCalcFields", "AfterPost"}},
    {"PostInBrowse", openSet, [](DataSet& ds) { ds.post(); }, {}},
    {"CancelEdit", editName, [](DataSet& ds) { ds.cancel(); }, {"BeforeCancel", "AfterCancel"}},
    {"CancelInsert",
     insertRow,
     [](DataSet& ds) { ds.cancel(); },
     {"BeforeCancel", "BeforeScroll", "AfterCancel", "AfterScroll"}},
    {"Delete",
     openSet,
     [](DataSet& ds) { ds.remove(); },
     {"BeforeDelete", "BeforeScroll", "Apply(Delete)", "OnCalcFields", "AfterDelete",
      "AfterScroll"}},
    {"DeleteWhileEditing",
     editName,
     [](DataSet& ds) { ds.remove(); },
     {"BeforeDelete", "BeforeScroll", "Apply(Delete)", "OnCalcFields", "AfterDelete",
      "AfterScroll"}},
    {"DeleteOnlyRow",
     [](DataSet& ds) {
         // Deleting the only row leaves none to compute: the scroll events stay, OnCalcFields
         // goes.
         ds.setLocalData(rowSet(teacherRows().columns, {{1, "Ana", "Cali"}}));
         ds.open();
     },
     [](DataSet& ds) { ds.remove(); },
     {"BeforeDelete", "BeforeScroll", "Apply(Delete)", "AfterDelete", "AfterScroll"}},
    {"DeleteInInsertCancels",
     insertRow,
     [](DataSet& ds) { ds.remove(); },
     {"BeforeCancel", "BeforeScroll", "AfterCancel", "AfterScroll"}},
    {"Next", openSet, [](DataSet& ds) { ds.next(); }, kScroll},
    {"NextAtLast",
     [](DataSet& ds) {
         ds.open();
         // Already on the last row, so the next() under test has nowhere to go and raises no
         // scroll events.
         ds.last();
     },
     [](DataSet& ds) { ds.next(); },
     {}},
    {"FirstAtFirst", openSet, [](DataSet& ds) { ds.first(); }, {}},
    {"Last", openSet, [](DataSet& ds) { ds.last(); }, kScroll},
    {"PriorFromLast",
     [](DataSet& ds) {
         ds.open();
         // last() jumps from row 1 to row 3, so row 2 has not been computed when prior() reaches
         // it, and OnCalcFields is expected.
         ds.last();
     },
     [](DataSet& ds) { ds.prior(); }, kScroll},
    {"SetRecNo", openSet, [](DataSet& ds) { ds.setRecNo(3); }, kScroll},
    {"LocateOtherRow", openSet, [](DataSet& ds) { ds.locate("COD", {3}); }, kScroll},
    {"LocateCurrentRow", openSet, [](DataSet& ds) { ds.locate("COD", {1}); }, {}},
    {"LocateMissing", openSet, [](DataSet& ds) { ds.locate("COD", {9}); }, {}},
    {"GotoBookmark",
     [](DataSet& ds) {
         ds.open();
         ds.last();
         lastRow = ds.bookmark();
         // Moves away from the marked row so that the jump back is a real move. That row was
         // computed by last(), hence no OnCalcFields.
         ds.first();
     },
     [](DataSet& ds) { ds.gotoBookmark(lastRow); },
     {"BeforeScroll", "AfterScroll"}},  // back to a row already computed
    {"NextPostsModifiedEdit", editName, [](DataSet& ds) { ds.next(); },
     then({"BeforePost", "Apply(Update)", "AfterPost"}, kScroll)},
    {"SortWhileOpenKeepsRow", openSet, [](DataSet& ds) { ds.setIndexFieldNames("NOMBRE"); }, {}},
};

class EventOrder : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventOrder, RaisesTheTableSequence) {
    const EventCase& c = GetParam();
    RecordingDataSet ds("Docentes");
    declareTeacherFields(ds);
    ds.setLocalData(teacherRows());
    EventLog log;
    log.bind(ds);
    log.bindField(ds.fieldByName("NOMBRE"));
    // Sends the "Apply" entries to the same list as the events, which is what makes their relative
    // order comparable.
    ds.log = &log.events;
    // Calling an empty std::function throws, and the Open case has no arrange step.
    if (c.arrange) c.arrange(ds);
    // Drops the events of the arrange step, so that only those of the operation are compared.
    log.clear();
    c.act(ds);
    EXPECT_EQ(log.events, c.expected);
}

// Names the tests after their cases. GoogleTest needs these names to be unique and made of
// letters, digits and underscores, so a case name must not contain spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Operations, EventOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The server (here: the recorded apply) sees the row before AfterPost/AfterDelete, and the
// handlers see the state the table gives.
TEST(EventOrderStates, HandlersSeeTheStateOfTheirStep) {
    RecordingDataSet ds("Docentes");
    declareTeacherFields(ds);
    ds.setLocalData(teacherRows());
    std::vector<std::string> seen;
    const auto stateOf = [](DataSetState s) {
        // Indexed by the numeric value of DataSetState, so the order must follow the enum; a new
        // state needs its name here, or the index runs past the end.
        static const char* const names[] = {"Inactive", "Browse", "Edit", "Insert", "Calc"};
        return std::string(names[static_cast<int>(s)]);
    };
    const auto record = [&](const char* name) {
        // name is captured by value because the parameter is gone once record returns, while the
        // handler runs later. seen and stateOf live as long as the test and are captured by
        // reference.
        return
            [&, name](DataSet& d) { seen.push_back(std::string(name) + "@" + stateOf(d.state())); };
    };
    ds.beforeOpen = record("BeforeOpen");
    ds.afterOpen = record("AfterOpen");
    ds.onNewRecord = record("OnNewRecord");
    ds.beforePost = record("BeforePost");
    ds.afterPost = record("AfterPost");
    ds.onCalcFields = record("OnCalcFields");
    ds.afterClose = record("AfterClose");
    ds.open();
    ds.insert();
    // This assignment causes the second OnCalcFields, before BeforePost. The first comes from
    // open() and the third from posting the new row.
    ds.setFieldValue("COD", 7);
    ds.post();
    ds.close();
    // BeforeOpen still sees Inactive and AfterClose sees it again. BeforePost sees Insert,
    // AfterPost already Browse. Calc lasts only while OnCalcFields runs: BeforePost, straight
    // after one, is back in Insert.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "BeforeOpen@Inactive", "OnCalcFields@Calc", "AfterOpen@Browse",
                        "OnNewRecord@Insert", "OnCalcFields@Calc", "BeforePost@Insert",
                        "OnCalcFields@Calc", "AfterPost@Browse", "AfterClose@Inactive"}));
}

}  // namespace
}  // namespace zd::db::testing
