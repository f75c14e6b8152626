// Navigator: which buttons are usable in each state, and what they do.
#include <QToolButton>

#include "platform/core/error.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/widget_fixture.h"

namespace zd::testing {
namespace {

using Nav = widgets::Navigator;
using B = widgets::Navigator::Button;

// Drives a navigator bound to the fixture's open three-row dataset through simulated clicks, then
// compares the dataset's state and position with which buttons are enabled. The two callbacks
// stand in for message boxes: error texts and confirmation questions are collected in vectors, and
// `answer` supplies the user's reply. Since `answer` starts as false, a test that wants a
// confirmed action must set it first. The callbacks are installed before the data source is
// attached.
class NavigatorTest : public WidgetFixture {
protected:
    NavigatorTest() {
        nav.onError = [this](const std::string& m) { errors.push_back(m); };
        nav.onConfirm = [this](const std::string& q) {
            questions.push_back(q);
            return answer;
        };
        nav.setDataSource(&source);
    }
    bool usable(B b) const { return nav.button(b)->isEnabled(); }
    Nav nav;
    std::vector<std::string> questions;
    bool answer = false;
};

TEST_F(NavigatorTest, MovesAndTheirButtonsFollowThePosition) {
    EXPECT_FALSE(usable(B::First));
    EXPECT_FALSE(usable(B::Prior));
    EXPECT_TRUE(usable(B::Next));
    // The dataset opens on record 1 and recNo counts from 1, so Last lands on 3 of 3, where the
    // forward buttons must switch off.
    nav.click(B::Last);
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_FALSE(usable(B::Next));
    EXPECT_FALSE(usable(B::Last));
    nav.click(B::Prior);
    EXPECT_EQ(ds.recNo(), 2);
    nav.click(B::First);
    EXPECT_EQ(ds.recNo(), 1);
    nav.click(B::Next);
    EXPECT_EQ(ds.recNo(), 2);
}

TEST_F(NavigatorTest, EditPostAndCancelFollowTheState) {
    EXPECT_TRUE(usable(B::Edit));
    EXPECT_FALSE(usable(B::Post));
    nav.click(B::Edit);
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    EXPECT_FALSE(usable(B::Edit));
    EXPECT_TRUE(usable(B::Post));
    EXPECT_TRUE(usable(B::Cancel));
    ds.fieldByName("NOMBRE").setText("Anabel");
    nav.click(B::Post);
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(ds.fieldByName("NOMBRE").asString(), "Anabel");
    nav.click(B::Insert);
    EXPECT_EQ(ds.state(), db::DataSetState::Insert);
    nav.click(B::Cancel);
    // Cancelling drops the pending record, so the count is back at the three original rows.
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(NavigatorTest, ARefusedPostShowsTheMessageAndStaysEditing) {
    // Throwing from beforePost is how a handler vetoes a post. The navigator must catch the
    // exception and pass its text to onError, leaving the record in Edit so the typed values can
    // be corrected.
    ds.beforePost = [](db::DataSet&) { throw Error("Identificación debe tener un valor."); };
    nav.click(B::Edit);
    nav.click(B::Post);
    EXPECT_EQ(errors, (std::vector<std::string>{"Identificación debe tener un valor."}));
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    EXPECT_TRUE(usable(B::Post));
}

TEST_F(NavigatorTest, DeleteAsksFirst) {
    nav.click(B::Delete);
    EXPECT_EQ(questions, (std::vector<std::string>{"¿Desea borrar el registro?"}));
    EXPECT_EQ(ds.recordCount(), 3);
    // The first click was declined and left all three rows. With the reply now true, the same
    // click removes Ana, the current record, and Bruno takes her place as current.
    answer = true;
    nav.click(B::Delete);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.fieldByName("NOMBRE").asString(), "Bruno");
}

TEST_F(NavigatorTest, ClosedReadOnlyAndDisabledNavigatorsDoNothing) {
    ds.readOnly = true;
    // Moves to record 2, which gives the later check its meaning: a Next click that got past the
    // disabled navigator would end on 3, not 2.
    ds.next();
    EXPECT_FALSE(usable(B::Insert));
    EXPECT_FALSE(usable(B::Delete));
    EXPECT_FALSE(usable(B::Edit));
    ds.readOnly = false;
    nav.setEnabled(false);
    nav.click(B::Next);
    EXPECT_EQ(ds.recNo(), 2);
    nav.setEnabled(true);
    ds.close();
    // The cast relies on the Button values running from 0 to buttonCount - 1 without gaps.
    for (int i = 0; i < Nav::buttonCount; ++i) EXPECT_FALSE(usable(static_cast<B>(i)));
}

TEST_F(NavigatorTest, RefreshReadsTheSetAgainOnlyWhileBrowsing) {
    EXPECT_EQ(nav.button(B::Refresh)->toolTip(), "Refrescar");
    EXPECT_EQ(nav.button(B::Refresh)->objectName(), "nbRefresh");
    int opens = 0;
    // Installed after the fixture has already opened the dataset, so the count starts at 0 and one
    // refresh makes it exactly 1.
    ds.afterOpen = [&](db::DataSet&) { ++opens; };
    ds.next();
    nav.click(B::Refresh);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(ds.recNo(), 2);  // no key fields: the same position
    nav.click(B::Edit);
    ds.fieldByName("NOMBRE").setText("Bruna");
    EXPECT_FALSE(usable(B::Refresh));
    nav.click(B::Refresh);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(ds.fieldByName("NOMBRE").asString(), "Bruna");  // what was typed stays
    nav.click(B::Cancel);
    EXPECT_TRUE(usable(B::Refresh));
}

TEST_F(NavigatorTest, OnlyTheChosenButtonsAreShown) {
    nav.setVisibleButtons({B::First, B::Last});
    EXPECT_TRUE(nav.isButtonVisible(B::First));
    EXPECT_FALSE(nav.isButtonVisible(B::Insert));
    // Checks isHidden rather than isVisible because the navigator itself is never shown here:
    // isVisible would be false for the chosen buttons too.
    EXPECT_TRUE(nav.button(B::Insert)->isHidden());
}

}  // namespace
}  // namespace zd::testing
