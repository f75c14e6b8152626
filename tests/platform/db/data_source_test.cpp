// Data sources forward the dataset's notifications to controls and forms.
#include <gtest/gtest.h>

#include <memory>

#include "local_data.h"
#include "platform/core/error.h"
#include "platform/db/data_source.h"

namespace zd::db::testing {
namespace {

// Records what a DataSource passes on when its DataSet changes. Two subscribed listeners and the
// two form handlers write to the same log, so their relative order shows up as the order of its
// strings. The tests run an operation on the dataset and compare the log, or count calls, to check
// who was told, in which order and how often.
class Notifications : public ::testing::Test {
protected:
    void SetUp() override {
        declareTeacherFields(ds);
        ds.setLocalData(teacherRows());
        dataListener = source.addDataListener([this](Field* f) {
            // A null field is logged as "-": it stands for a change of the row as a whole, while a
            // field name stands for a change of that field alone.
            log.push_back("data(" + (f ? f->name() : std::string("-")) + ")");
        });
        stateListener = source.addStateListener(
            [this] { log.push_back("state:" + std::to_string(static_cast<int>(ds.state()))); });
        source.onDataChange = [this](DataSource&, Field*) { log.push_back("form.data"); };
        source.onStateChange = [this](DataSource&) { log.push_back("form.state"); };
        source.setDataSet(&ds);
        // Emptied after the dataset is attached, so that a test sees just the notifications of its
        // own operations.
        log.clear();
    }
    DataSet ds{"Docentes"};
    DataSource source;
    std::vector<std::string> log;
    // Held as members because resetting a Subscription ends its listener. Declared last, they are
    // destroyed first, before the log, the source and the dataset that the listeners use.
    Subscription dataListener, stateListener;
};

TEST_F(Notifications, EachOperationNotifiesListenersThenTheForm) {
    ds.open();
    ds.edit();
    ds.setFieldValue("NOMBRE", "Eva");
    ds.post();
    ds.next();
    ds.close();
    EXPECT_EQ(log, (std::vector<std::string>{"state:1",
                                             "form.state",
                                             "data(-)",
                                             "form.data",  // open
                                             "state:2",
                                             "form.state",
                                             "data(-)",
                                             "form.data",  // edit
                                             "data(NOMBRE)",
                                             "form.data",  // assign
                                             "data(NOMBRE_CIUDAD)",
                                             "form.data",  // its recalc
                                             "state:1",
                                             "form.state",
                                             "data(-)",
                                             "form.data",  // post
                                             "data(-)",
                                             "form.data",  // next
                                             "state:0",
                                             "form.state"}));  // close
}

TEST_F(Notifications, ListenersMayRemoveThemselvesAndDisabledSourcesStayQuiet) {
    int calls = 0;
    // Declared before the listener is added because the lambda captures it by reference and resets
    // it from inside its own call. The open makes calls 1; the next() after it notifies again but
    // no longer reaches this listener.
    Subscription once;
    once = source.addDataListener([&](Field*) {
        ++calls;
        once.reset();
    });
    ds.open();
    ds.next();
    EXPECT_EQ(calls, 1);
    log.clear();
    source.enabled = false;
    ds.next();
    EXPECT_TRUE(log.empty());
}

// A calculated field whose query fails: the move is done and shown, the error raised, and
// the events after that step do not run.
// Held controls hear nothing of the rows entered and let go meanwhile; when the last hold
// ends they hear once that the set may have changed, in the state it is then in.
TEST_F(Notifications, HeldControlsHearOnceWhenTheLastHoldEnds) {
    ds.open();
    log.clear();
    ds.disableControls();
    ds.disableControls();
    for (int i = 0; i < 3; ++i) {
        ds.append();
        ds.setFieldValue("NOMBRE", "Eva");
        ds.cancel();
    }
    ds.enableControls();
    EXPECT_TRUE(log.empty());
    ds.enableControls();
    EXPECT_EQ(log, (std::vector<std::string>{"state:1", "form.state", "data(-)", "form.data"}));
    ds.enableControls();  // more ends than holds: nothing
    EXPECT_EQ(log.size(), 4u);
}

// A calculated field whose query fails: the move is done and shown, the error raised, and
// the events after that step do not run.
TEST_F(Notifications, AFailingCalculationStillTellsTheSources) {
    // Row 1 has COD 1, so open() succeeds; the throw comes when next() reaches the row with COD 2.
    ds.onCalcFields = [](DataSet& d) {
        if (d.fieldValue("COD") == Value(2)) throw Error("El servidor no responde");
    };
    int scrolls = 0;
    ds.afterScroll = [&](DataSet&) { ++scrolls; };
    ds.open();
    // Opening raises AfterScroll too, so the counter starts again from zero before the failing
    // move.
    scrolls = 0;
    log.clear();
    EXPECT_THROW(ds.next(), Error);
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"data(-)", "form.data"}));
}

TEST(DataSourceLifetime, EitherSideMayGoFirst) {
    // Held by pointer so that the dataset can be destroyed while the source still lives, the
    // reverse of what scope order would give.
    auto ds = std::make_unique<DataSet>("Docentes");
    DataSource source(ds.get());
    int stateChanges = 0;
    const Subscription listening = source.addStateListener([&] { ++stateChanges; });
    ds.reset();  // the source is told and forgets the dataset
    EXPECT_EQ(source.dataSet(), nullptr);
    // Losing the dataset counts as one state change for the listeners.
    EXPECT_EQ(stateChanges, 1);

    DataSet other("Otro");
    declareTeacherFields(other);
    other.setLocalData(teacherRows());
    { DataSource shortLived(&other); }
    other.open();  // a destroyed source is no longer notified
    EXPECT_TRUE(other.active());
}

}  // namespace
}  // namespace zd::db::testing
