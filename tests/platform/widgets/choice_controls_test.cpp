// DBCheckBox, DBRadioGroup and DBComboBox: showing the field and writing the user's choice.
#include <QRadioButton>
#include <QTest>

#include "platform/core/error.h"
#include "platform/db/field.h"
#include "platform/widgets/db_check_box.h"
#include "platform/widgets/db_combo_box.h"
#include "platform/widgets/db_radio_group.h"
#include "platform/widgets/widget_fixture.h"

namespace zd::testing {
namespace {

using ChoiceControlsTest = WidgetFixture;

// Each click writes the stored text of the state the box has just reached, so the two clicks on
// the second record go from "N" to "S" and back to "N". The first click also has to take the
// dataset out of browsing.
TEST_F(ChoiceControlsTest, CheckBoxShowsAndStoresItsTwoValues) {
    widgets::DBCheckBox box;
    box.setDataSource(&source);
    box.setDataField("ACTIVO");
    // The two texts arrive after the binding, so the box has to read the field again here: the
    // record's "S" equals the first text and gives checked.
    box.setValues("S", "N");
    EXPECT_TRUE(box.isChecked());
    ds.next();  // Bruno, "N"
    EXPECT_FALSE(box.isChecked());
    box.click();
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    EXPECT_EQ(ds.fieldByName("ACTIVO").asString(), "S");
    box.click();
    EXPECT_EQ(ds.fieldByName("ACTIVO").asString(), "N");
    // A cleared field holds neither text, and the box shows that as unchecked.
    ds.fieldByName("ACTIVO").clear();
    EXPECT_FALSE(box.isChecked());
}

TEST_F(ChoiceControlsTest, CheckBoxRefusedByTheFieldShowsTheFieldAgain) {
    widgets::DBCheckBox box;
    box.onError = [this](const std::string& m) { errors.push_back(m); };
    box.setDataSource(&source);
    box.setDataField("ACTIVO");
    box.setValues("S", "N");
    // The handler throws for whatever value comes, so the "N" of the click below never reaches the
    // field.
    ds.fieldByName("ACTIVO").onValidate = [](db::Field&) { throw Error("No se puede cambiar."); };
    box.click();
    EXPECT_EQ(errors, (std::vector<std::string>{"No se puede cambiar."}));
    // Clicking has already flipped the box on screen. After the refusal it must be set from the
    // field again, or it would show unchecked over a stored "S".
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(ds.fieldByName("ACTIVO").asString(), "S");
}

TEST_F(ChoiceControlsTest, RadioGroupChecksTheItemOfTheValueAndWritesTheClickedOne) {
    widgets::DBRadioGroup group;
    // Labels and stored values are matched by position: index 0 shows "&Activo" and stores "S".
    // The ampersand marks the keyboard shortcut letter.
    group.setItems({"&Activo", "&Inactivo"}, {"S", "N"});
    group.setColumns(2);
    group.setDataSource(&source);
    group.setDataField("ACTIVO");
    EXPECT_EQ(group.itemIndex(), 0);
    ds.next();
    EXPECT_EQ(group.itemIndex(), 1);
    group.findChildren<QRadioButton*>().at(0)->click();
    EXPECT_EQ(ds.fieldByName("ACTIVO").asString(), "S");
    EXPECT_EQ(group.itemIndex(), 0);
    ds.fieldByName("ACTIVO").setText("X");  // no item stores X
    EXPECT_EQ(group.itemIndex(), -1);
}

TEST_F(ChoiceControlsTest, ComboShowsTheItemOfTheCodeAndWritesTheChosenCode) {
    widgets::DBComboBox combo;
    combo.setDataSource(&source);
    combo.setDataField("COD");
    // The items come after the field is bound, so filling the list must look up the current code
    // again. Code 1 is the first in the list, which gives index 0.
    combo.setItems({"Uno", "Dos", "Tres"}, {"1", "2", "3"});
    EXPECT_EQ(combo.currentIndex(), 0);
    ds.last();
    EXPECT_EQ(combo.currentText(), "Tres");
    combo.chooseItem(1);
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    EXPECT_EQ(ds.fieldByName("COD").asInteger(), 2);
    combo.clearItems();
    combo.addItem("Siete", "7");
    // The record still holds code 2, but the only code left is "7". With no match the combo
    // selects nothing instead of falling back on its first item.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.codeAt(0), "7");
}

TEST_F(ChoiceControlsTest, ChoicesOnAReadOnlyDataSetChangeNothing) {
    ds.readOnly = true;
    widgets::DBComboBox combo;
    combo.setDataSource(&source);
    combo.setDataField("COD");
    combo.setItems({"Uno", "Dos"}, {"1", "2"});
    combo.chooseItem(1);
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    // The refused choice of index 1 must not stay on screen; the combo returns to the item of the
    // unchanged code 1.
    EXPECT_EQ(combo.currentIndex(), 0);
}

}  // namespace
}  // namespace zd::testing
