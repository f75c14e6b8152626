// The suite's buttons: date button, lookup and hour buttons, field help, code combo.
#include <QCalendarWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "fixture.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/date_picker_dialog.h"
#include "suite/widgets/z_info_ayuda.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"
#include "suite/widgets/zs_hora.h"

namespace zd::suite::qt_testing {
namespace {

using zd::testing::whenModalShown;

// A header-like local dataset: COD_EMPL, FEC_REIN (date-time), TEXTO (text), COD_ARBO.
class ButtonsTest : public QtSuiteTest {
protected:
    // The field definitions and the columns of the result set describe the same four fields and
    // have to be kept in step. The single row has a null TEXTO and COD_ARBO 1, and after open()
    // the dataset is in Browse state, which the tests use as their starting point.
    ButtonsTest() {
        for (auto [name, type, size] : {std::tuple{"COD_EMPL", DataType::Float, 0},
                                        std::tuple{"FEC_REIN", DataType::DateTime, 0},
                                        std::tuple{"TEXTO", DataType::String, 20},
                                        std::tuple{"COD_ARBO", DataType::SmallInt, 0}}) {
            db::FieldDef def;
            def.name = name;
            def.type = type;
            def.size = size;
            ds.addField(def);
        }
        server::ResultSet rows;
        rows.columns = {{"COD_EMPL", DataType::Float, 0},
                        {"FEC_REIN", DataType::DateTime, 0},
                        {"TEXTO", DataType::String, 20},
                        {"COD_ARBO", DataType::SmallInt, 0}};
        rows.rows = {{Value(43512876.0), Value(DateTime::fromDate(2024, 2, 1)), Value(), Value(1)}};
        ds.setLocalData(std::move(rows));
        ds.open();
    }
    // Answers the next date dialog with `date` (or cancels it when invalid).
    static void answerDate(QDate date) {
        // Must be arranged before the click, because Click() does not return until the modal
        // dialog is closed. The date is captured by value since the callback runs after answerDate
        // has returned.
        whenModalShown([date](QWidget* w) {
            auto* dialog = qobject_cast<DatePickerDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            if (!date.isValid()) return dialog->reject();
            dialog->calendar()->setSelectedDate(date);
            dialog->accept();
        });
    }
    db::DataSet ds{"QryDiZoduv"};
    // Holds a pointer to ds, so it is declared after it and destroyed before it.
    db::DataSource source{&ds};
};

TEST_F(ButtonsTest, TheDateButtonPutsTheDataSetIntoEditAndWritesTheChosenDay) {
    TZsFecha button;
    button.DataSource = &source;
    button.DatField = "FEC_REIN";
    button.setEnabled(false);  // the grid's ellipsis runs it anyway
    answerDate(QDate(2025, 3, 14));
    button.Click();
    // The button puts the dataset into Edit and leaves it there; posting the change is up to the
    // caller.
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    EXPECT_EQ(ds.fieldByName("FEC_REIN").asDateTime(), DateTime::fromDate(2025, 3, 14));

    button.DatField = "TEXTO";  // a text field gets the date as text
    answerDate(QDate(2025, 12, 1));
    button.Click();
    // The expected text goes through dateToText as well, so the check holds for whatever short
    // date format is in force.
    EXPECT_EQ(ds.fieldByName("TEXTO").asString(), dateToText(DateTime::fromDate(2025, 12, 1)));
}

TEST_F(ButtonsTest, CancellingTheDateDialogOrAClosedDataSetChangesNothing) {
    TZsFecha button;
    button.DataSource = &source;
    button.DatField = "FEC_REIN";
    // An invalid QDate makes the helper reject the dialog. The dataset then has to be in Browse
    // still, so it may enter Edit only once a date has been accepted.
    answerDate(QDate());
    button.Click();
    EXPECT_EQ(ds.state(), db::DataSetState::Browse);
    EXPECT_EQ(ds.fieldByName("FEC_REIN").asDateTime(), DateTime::fromDate(2024, 2, 1));
    ds.close();
    button.Click();  // no dialog: the test would hang otherwise
    EXPECT_FALSE(ds.active());
}

TEST_F(ButtonsTest, ARefusedDateIsShownAndTheFieldKeepsItsValue) {
    // The validator throws while the chosen date is being assigned. Click() has to catch that and
    // show it in a box, since an exception leaving it would end this test.
    ds.fieldByName("FEC_REIN").onValidate = [](db::Field&) {
        throw Error("La Fecha de Vencimiento no puede ser menor a la Fecha de Reingreso.");
    };
    TZsFecha button;
    button.DataSource = &source;
    button.DatField = "FEC_REIN";
    answerDate(QDate(2020, 1, 1));
    button.Click();
    EXPECT_EQ(boxes.shown,
              (std::vector<std::string>{
                  "error: La Fecha de Vencimiento no puede ser menor a la Fecha de Reingreso."}));
    EXPECT_EQ(ds.fieldByName("FEC_REIN").asDateTime(), DateTime::fromDate(2024, 2, 1));
    // Edit was entered before the assignment was refused, and the refusal does not undo it: the
    // old date stays, ready to be changed again.
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
}

TEST_F(ButtonsTest, LookupAndHourButtonsRunTheirHandlersFromCodeAndShowTheirErrors) {
    TZPField lookup;
    // Hidden and disabled on purpose: Click() called from code must still run the handler, unlike
    // a mouse click on a disabled widget.
    lookup.setVisible(false);
    lookup.setEnabled(false);
    std::vector<std::string> calls;
    // Clearing SQL before adding keeps repeated runs from piling up statements, so the count below
    // is 1.
    lookup.AssignSQL = [&](TZPField& sender) {
        sender.SQL.clear();
        sender.SQL.add("SELECT COD_AREA, NOM_AREA FROM NM_AREDO WHERE COD_EMPR = 1");
        calls.push_back("AssignSQL");
    };
    // The handler asks for the SQL itself and records "Click" just before throwing. The recorded
    // order therefore shows that AssignSQL ran inside the click, and the message box shows that
    // the error was caught.
    lookup.OnClick = [&](QObject& sender) {
        EXPECT_EQ(&sender, &lookup);
        lookup.RunAssignSQL();
        calls.push_back("Click");
        throw Error("Debe seleccionar primero el Area");
    };
    lookup.Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"AssignSQL", "Click"}));
    EXPECT_EQ(lookup.SQL.count(), 1);
    EXPECT_EQ(boxes.shown, (std::vector<std::string>{"error: Debe seleccionar primero el Area"}));

    TZsHora hour;
    hour.DatField = "HIN_DIUR";
    hour.DataSource = &source;
    QObject* clicked = nullptr;
    hour.OnClick = [&](QObject& sender) { clicked = &sender; };
    // A mouse event this time, so the path from the widget's own click to OnClick is covered too.
    QTest::mouseClick(&hour, Qt::LeftButton);
    EXPECT_EQ(clicked, &hour);
    // HIN_DIUR is not a field of this dataset. The hour button merely hands back its field name
    // and source for the handler to use.
    EXPECT_EQ(hour.LeerCampo(), "HIN_DIUR");
    EXPECT_EQ(hour.GetDataSource(), &source);
}

TEST_F(ButtonsTest, FieldHelpShowsTheProgramAndTheKeyValuesOfTheLabel) {
    QWidget window;
    auto* employee = new QLabel("Identificación", &window);
    auto* department = new QLabel("Departamento", &window);
    auto* beyond = new QLabel("Cargo", &window);
    TZInfoAyuda help;
    help.DataSource = &source;
    // Labels and paths are paired by position. With three labels and two paths, the third label
    // gets an empty path.
    help.AsignarEventosMouseDown({employee, department, beyond},
                                 {"C:\\Tarsel\\ZBiEmple.exe", "C:\\Tarsel\\ZNmDptdo.exe"});
    help.CrearLlavesInformacion("cod_empl", "COD_EMPL", employee);
    // Two lists separated by semicolons and paired by position: the names to display, then the
    // dataset fields that supply the values. COD_DPTO is read from TEXTO, which is null and shows
    // as nothing, and COD_AREA from COD_ARBO, which shows as 1.
    help.CrearLlavesInformacion("COD_DPTO;COD_AREA", "TEXTO;COD_ARBO", department);
    EXPECT_EQ(help.pathOf(department), "C:\\Tarsel\\ZNmDptdo.exe");
    EXPECT_EQ(help.keysOf(department).fieldNames, "TEXTO;COD_ARBO");
    EXPECT_EQ(help.pathOf(beyond), "");

    QTest::mouseClick(employee, Qt::LeftButton);
    QTest::mouseClick(department, Qt::LeftButton);
    QTest::mouseClick(beyond, Qt::LeftButton);  // no path: nothing
    // The employee code is a Float field holding 43512876.0 and is shown without decimals.
    EXPECT_EQ(boxes.shown,
              (std::vector<std::string>{
                  "information: Programa: C:\\Tarsel\\ZBiEmple.exe\ncod_empl = 43512876",
                  "information: Programa: C:\\Tarsel\\ZNmDptdo.exe\nCOD_DPTO = \nCOD_AREA = 1"}));
    // A new assignment replaces the old one.
    help.AsignarEventosMouseDown({beyond}, {"C:\\Tarsel\\ZBiCargo.exe"});
    // The employee label is not in the new list, so its earlier path is gone and not merely left
    // alone.
    EXPECT_EQ(help.pathOf(employee), "");
    EXPECT_EQ(help.pathOf(beyond), "C:\\Tarsel\\ZBiCargo.exe");
}

TEST_F(ButtonsTest, TheDataAwareCodeComboWritesTheChosenCode) {
    TDBCmbCodigoBox combo;
    combo.setDataSource(&source);
    combo.setDataField("COD_ARBO");
    combo.clearItems();
    combo.addItem("Estructura académica", "1");
    combo.addItem("Estructura administrativa", "2");
    // The row holds COD_ARBO 1, which is the code of the first item.
    EXPECT_EQ(combo.currentIndex(), 0);
    // Choosing an item puts the dataset into Edit and writes the item's code, 2, not its caption.
    combo.chooseItem(1);
    EXPECT_EQ(ds.state(), db::DataSetState::Edit);
    EXPECT_EQ(ds.fieldByName("COD_ARBO").asInteger(), 2);
    EXPECT_EQ(combo.Codigos(), (std::vector<std::string>{"1", "2"}));

    TZsCmbCodigo plain;
    plain.addItems({"Docente", "Nombres"});
    // This combo keeps its codes in a list apart from the captions, matched by index: item 1,
    // "Nombres", stands for NOM_EMPL.
    plain.Codigos = StringList{"COD_EMPL", "NOM_EMPL"};
    plain.setCurrentIndex(1);
    EXPECT_EQ(plain.codigoActual(), "NOM_EMPL");
    // Trailing blanks are ignored in the search, so a code padded to a fixed width is still found.
    EXPECT_EQ(plain.indexOfCodigo("COD_EMPL  "), 0);
}

}  // namespace
}  // namespace zd::suite::qt_testing
