// Data-aware controls and their data source: either may go first.
#include <QTest>
#include <functional>
#include <memory>

#include "platform/widgets/db_check_box.h"
#include "platform/widgets/db_combo_box.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/db_grid.h"
#include "platform/widgets/db_radio_group.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/widget_fixture.h"

namespace zd::testing {
namespace {

using namespace widgets;

// Each control bound to NOMBRE (or ACTIVO) of a source, a user action on it, and whether it
// still reaches a field through its source.
struct ControlCase {
    // The name is put into the failure trace, since the same checks run for all the controls and a
    // bare line would not tell which one failed.
    const char* name;
    // The control is created as a child of the given window, which owns it; the tests destroy the
    // window and never the control itself.
    std::function<QWidget*(QWidget* parent, db::DataSource* source)> make;
    std::function<void(QWidget*)> use;
    std::function<bool(QWidget*)> linked;
};

template <class Control>
Control* as(QWidget* w) {
    // The cast is unchecked, so a case may name only the class that its own make function creates.
    return static_cast<Control*>(w);
}

const std::vector<ControlCase>& controlCases() {
    // The list is built at the first call and shared by both tests. Its functions capture nothing,
    // so no state passes from one case or test to another.
    static const std::vector<ControlCase> cases{
        {"DBEdit",
         [](QWidget* parent, db::DataSource* source) {
             auto* c = new DBEdit(parent);
             c->setDataSource(source);
             c->setDataField("NOMBRE");
             return c;
         },
         [](QWidget* w) {
             QTest::keyClicks(w, "x");
             // The commit is called directly, so the write is attempted even if the edit has no
             // focus to lose.
             as<DBEdit>(w)->commit();
         },
         [](QWidget* w) { return as<DBEdit>(w)->field() != nullptr; }},
        {"DBCheckBox",
         [](QWidget* parent, db::DataSource* source) {
             auto* c = new DBCheckBox(parent);
             c->setValues("S", "N");
             c->setDataSource(source);
             c->setDataField("ACTIVO");
             return c;
         },
         [](QWidget* w) { as<DBCheckBox>(w)->click(); },
         [](QWidget* w) { return as<DBCheckBox>(w)->field() != nullptr; }},
        {"DBComboBox",
         [](QWidget* parent, db::DataSource* source) {
             auto* c = new DBComboBox(parent);
             // The second item stores "No" as "N". The use function chooses it because the first
             // record holds "S", so a choice that still reached the field would change it.
             c->setItems({"Sí", "No"}, {"S", "N"});
             c->setDataSource(source);
             c->setDataField("ACTIVO");
             return c;
         },
         [](QWidget* w) { as<DBComboBox>(w)->chooseItem(1); },
         [](QWidget* w) { return as<DBComboBox>(w)->field() != nullptr; }},
        {"DBRadioGroup",
         [](QWidget* parent, db::DataSource* source) {
             auto* c = new DBRadioGroup(parent);
             c->setItems({"Sí", "No"}, {"S", "N"});
             c->setDataSource(source);
             c->setDataField("ACTIVO");
             return c;
         },
         [](QWidget* w) { as<DBRadioGroup>(w)->clickItem(1); },
         [](QWidget* w) { return as<DBRadioGroup>(w)->field() != nullptr; }},
        {"DBGrid",
         [](QWidget* parent, db::DataSource* source) {
             auto* c = new DBGrid(parent);
             c->setDataSource(source);
             return c;
         },
         [](QWidget* w) {
             w->grab();  // paints every cell
             // The value goes straight to the model without an editor, the shortest way to a
             // write. With the source gone, the model has to refuse it or do nothing.
             as<DBGrid>(w)->tableModel().setData(as<DBGrid>(w)->tableModel().index(0, 1), "x",
                                                 Qt::EditRole);
         },
         [](QWidget* w) { return as<DBGrid>(w)->dataSource() != nullptr; }},
        {"Navigator",
         [](QWidget* parent, db::DataSource* source) {
             auto* c = new Navigator(parent);
             c->setDataSource(source);
             return c;
         },
         [](QWidget* w) { as<Navigator>(w)->click(Navigator::Button::Next); },
         [](QWidget* w) { return as<Navigator>(w)->dataSource() != nullptr; }},
    };
    return cases;
}

using ControlLifetime = WidgetFixture;

// The dataset keeps changing after the source is gone; the control is used and destroyed
// later. Nothing reaches the destroyed source (run under ASan to see it).
TEST_F(ControlLifetime, AControlOutlivesItsSourceUnbound) {
    for (const ControlCase& c : controlCases()) {
        SCOPED_TRACE(c.name);
        QWidget window;
        // The source is on the heap so that it can be destroyed in the middle of the test, while
        // the dataset and the control live on.
        auto own = std::make_unique<db::DataSource>(&ds);
        QWidget* control = c.make(&window, own.get());
        window.show();
        // Checked before the source goes, as otherwise a control that was never bound would pass
        // the rest of the test.
        EXPECT_TRUE(c.linked(control));
        own.reset();
        // The control must have dropped its pointer when the source was destroyed. If it kept it,
        // this very question would read freed memory.
        EXPECT_FALSE(c.linked(control));
        // Moving the dataset would notify a source that had not been removed from the dataset's
        // list on destruction.
        ds.next();
        c.use(control);
        EXPECT_EQ(ds.state(), db::DataSetState::Browse);  // the control edited nothing
        // The dataset is shared by all the cases, so it goes back to the first record for the next
        // one.
        ds.first();
    }
}

// The source keeps notifying after the control is gone.
TEST_F(ControlLifetime, ASourceOutlivesItsControlsWithoutCallingThem) {
    for (const ControlCase& c : controlCases()) {
        SCOPED_TRACE(c.name);
        auto window = std::make_unique<QWidget>();
        // The returned pointer is not kept, because the control is deleted with its window on the
        // next line while still bound to the source.
        c.make(window.get(), &source);
        window.reset();
        // A move, a change of state, a new field value and a cancel follow one another, so that
        // different kinds of notification pass through the source. A control still registered
        // there would be called after its deletion.
        ds.next();
        ds.edit();
        ds.setFieldValue("NOMBRE", "Dora");
        // The new name is dropped before it is posted, so the next case finds the records
        // unchanged.
        ds.cancel();
        ds.first();
    }
}

}  // namespace
}  // namespace zd::testing
