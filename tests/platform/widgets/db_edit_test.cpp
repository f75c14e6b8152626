// DBEdit: shown texts, auto-edit on typing, commit, refused values.
#include <QTest>

#include "platform/core/error.h"
#include "platform/db/field.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/widget_fixture.h"

namespace zd::testing {
namespace {

using widgets::DBEdit;

class DBEditTest : public WidgetFixture {
protected:
    // The error handler is connected before the source, and the field is left for the test to
    // choose. The window is shown and made active because Qt gives keyboard focus only within an
    // active window. Focus ends on the other edit, so a test starts with the DBEdit unfocused.
    DBEditTest() {
        window.resize(300, 100);
        // Both edits are children of the window, which deletes them. The window is a member of
        // this derived fixture, so it goes before the source held by the base.
        edit = new DBEdit(&window);
        other = new QLineEdit(&window);
        other->move(0, 40);
        edit->onError = [this](const std::string& m) { errors.push_back(m); };
        edit->setDataSource(&source);
        window.show();
        QApplication::setActiveWindow(&window);
        leaveEdit();
    }
    // The events are processed at once, so that what the edit does on gaining focus is finished
    // before the test reads its text.
    void focusEdit() {
        edit->setFocus();
        QApplication::processEvents();
    }
    void leaveEdit() {
        other->setFocus();
        QApplication::processEvents();
    }
    QWidget window;
    DBEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

// The same value has two forms: grouped and with a currency sign for reading, plain for typing.
// Focus alone switches between them, and a move to another record refreshes the unfocused form.
TEST_F(DBEditTest, ShowsTheDisplayTextUnfocusedAndTheEditTextFocused) {
    edit->setDataField("SUELDO");
    EXPECT_EQ(edit->text(), "$1,000.50");
    focusEdit();
    EXPECT_EQ(edit->text(), "1000.5");
    leaveEdit();
    EXPECT_EQ(edit->text(), "$1,000.50");
    ds.next();
    EXPECT_EQ(edit->text(), "$2,000.00");
}

TEST_F(DBEditTest, TypingPutsTheDataSetIntoEditAndEnterCommits) {
    edit->setDataField("NOMBRE");
    focusEdit();
    // With all the text selected, the first key replaces "Ana" instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, "Anita");
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    EXPECT_EQ(edit->text(), "Anita");  // the automatic edit did not reset the text
    // Typing changes only the control and the dataset's state. The field keeps its old value until
    // Enter or loss of focus commits the text.
    EXPECT_EQ(ds.fieldByName("NOMBRE").asString(), "Ana");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(ds.fieldByName("NOMBRE").asString(), "Anita");
    EXPECT_TRUE(errors.empty());
}

TEST_F(DBEditTest, LeavingCommitsAndARefusedValueKeepsTheTypedTextAndShowsTheMessage) {
    edit->setDataField("COD");
    // Conversion comes before this check: "500" becomes a number and is refused here for being
    // above 100, while "x7" further down already fails as a number.
    ds.fieldByName("COD").onValidate = [](db::Field& f) {
        if (f.asInteger() > 100)
            throw Error("La Identificación [" + f.asString() + "] ... No Existe.");
    };
    focusEdit();
    edit->selectAll();
    QTest::keyClicks(edit, "500");
    leaveEdit();
    EXPECT_EQ(errors, (std::vector<std::string>{"La Identificación [500] ... No Existe."}));
    EXPECT_EQ(edit->text(), "500");
    EXPECT_EQ(ds.fieldByName("COD").asInteger(), 1);
    // The refusal does not undo the edit begun by typing, so the user can correct the value and
    // commit again.
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    // Text that is no number at all is refused by the conversion, also kept.
    focusEdit();
    edit->selectAll();
    QTest::keyClicks(edit, "x7");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(edit->text(), "x7");
    // Escape puts the field's value back.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), "1");
}

TEST_F(DBEditTest, ReadOnlyFieldsControlsAndSourcesRefuseTyping) {
    edit->setDataField("DOBLE");  // calculated
    EXPECT_TRUE(edit->isReadOnly());
    edit->setDataField("NOMBRE");
    EXPECT_FALSE(edit->isReadOnly());
    edit->setControlReadOnly(true);
    EXPECT_TRUE(edit->isReadOnly());
    edit->setControlReadOnly(false);
    // Without automatic editing, typing may not start an edit. The control is therefore read-only
    // while the dataset browses and opens up only once something else has called edit.
    source.autoEdit = false;
    ds.next();  // any notification re-evaluates the binding
    EXPECT_TRUE(edit->isReadOnly());
    ds.edit();
    EXPECT_FALSE(edit->isReadOnly());
    // A closed dataset has no record to show, so the control empties its text as well as refusing
    // input.
    ds.close();
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), "");
}

TEST_F(DBEditTest, CancelDropsUncommittedTyping) {
    edit->setDataField("NOMBRE");
    focusEdit();
    // Nothing is committed before the cancel, so "zz" exists only in the control. Cancel must
    // reset the text and also the modified mark, or a later loss of focus could commit what was
    // dropped.
    QTest::keyClicks(edit, "zz");
    ds.cancel();
    EXPECT_EQ(edit->text(), "Ana");
    EXPECT_FALSE(edit->modifiedByUser());
}

}  // namespace
}  // namespace zd::testing
