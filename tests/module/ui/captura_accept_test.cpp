// The accept step of the search dialog: values back to the caller, writing into the target
// dataset, its messages and errors, and the lookup button's LookUpValue.
#include <QPushButton>

#include "module/ui/captura_fixture.h"
#include "platform/core/text.h"
#include "suite/services/dcom_connection.h"
#include "suite/widgets/zp_field.h"

namespace zd::test {
namespace {

// Drives the search dialog's accept button and checks three outcomes: the texts returned in
// values, the fields written into the target, and the boxes shown. A test passes run() an answer
// that executes once the modal dialog is up, and acceptRow builds that answer. The assertions come
// after run() has returned. The target starts browsing on the row 7, "antes", so either old value
// still in place proves that nothing was written there. Target and shown boxes outlive a run, so
// tests that loop reset them.
class CapturaAccept : public CapturaTest {
protected:
    // Accepts the row with code `code`.
    std::function<void()> acceptRow(int code) {
        // The code is captured by value because the lambda runs only after acceptRow has returned.
        return [this, code] {
            dialog.CdsTmp.locate("COD_TNOM", {Value(code)});
            dialog.BitBtnAceptar->click();
        };
    }
};

TEST_F(CapturaAccept, NamesInAnyCaseWriteIntoAnEditingTargetUnderARaisedTag) {
    target.edit();
    db::Field& code = target.fieldByName("COD_TNOM");
    // A tag other than zero shows that the old tag is restored, not just cleared: 3 becomes 1003
    // during the write, then 3 again.
    code.tag = 3;
    int tagWhileWritten = 0;
    // Validation runs in the middle of the write, the only moment at which the raised tag can be
    // observed from here.
    code.onValidate = [&](db::Field& f) { tagWhileWritten = f.tag; };
    EXPECT_TRUE(run(acceptRow(5), {"cod_tnom", " Nom_Tnom "}, {" cod_tnom", "nom_tnom "}, &target));
    // Fixed-width texts come blank-padded from the server and go on as they came.
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values[0], "5");
    EXPECT_EQ(trim(values[1]), "15 días");
    EXPECT_EQ(target.fieldValue("COD_TNOM"), Value(5));
    EXPECT_EQ(target.fieldValue("NOM_TNOM"), Value(values[1]));
    EXPECT_EQ(tagWhileWritten, 1003);
    EXPECT_EQ(code.tag, 3);
    // The dialog keeps both lists trimmed and in upper case, so " Nom_Tnom " is stored as
    // "NOM_TNOM".
    EXPECT_EQ(dialog.FVariables, (StringList{"COD_TNOM", "NOM_TNOM"}));
    EXPECT_EQ(dialog.FDestino, (StringList{"COD_TNOM", "NOM_TNOM"}));
    EXPECT_EQ(target.state(), db::DataSetState::Edit);
    EXPECT_TRUE(dialogs.shown.empty());
}

// The clerk's pick is his change: a browsed target goes into edit and takes it; one that
// takes no changes receives nothing, and the values still come back.
TEST_F(CapturaAccept, ABrowsingTargetGoesIntoEditAndTakesThePick) {
    EXPECT_TRUE(run(acceptRow(12), {"COD_TNOM"}, {"COD_TNOM"}, &target));
    EXPECT_EQ(values, StringList{"12"});
    EXPECT_EQ(target.state(), db::DataSetState::Edit);
    EXPECT_EQ(target.fieldValue("COD_TNOM"), Value(12));
    // Drops the pending 12, so the read-only run starts from a browsed row holding 7.
    target.cancel();
    target.readOnly = true;
    EXPECT_TRUE(run(acceptRow(12), {"COD_TNOM"}, {"COD_TNOM"}, &target));
    EXPECT_EQ(values, StringList{"12"});
    EXPECT_EQ(target.state(), db::DataSetState::Browse);
    EXPECT_EQ(target.fieldValue("COD_TNOM"), Value(7));
}

TEST_F(CapturaAccept, AMessageStopsTheStepButTheRunCountsAsAccepted) {
    struct Case {
        StringList variables, destinations;
        std::string message;
    };
    // Line numbers in the messages count from 1, so a blank second entry is "Linea (2)". An
    // unknown variable is reported in its upper-case form.
    const Case cases[] = {
        {{"COD_TNOM", " "}, {"COD_TNOM", "NOM_TNOM"}, "[Error en VARIABLES][Linea (2) vacia ]"},
        {{"COD_TNOM", "nom_carg"},
         {"COD_TNOM", "NOM_TNOM"},
         "[Error en VARIABLES][no existe variable <NOM_CARG> en Query ]"},
        {{"COD_TNOM", "NOM_TNOM"}, {"COD_TNOM", "  "}, "[Error en DESTINO][Linea (2) vacia ]"},
        // Fewer destinations than variables: the missing one reads as empty.
        {{"COD_TNOM", "NOM_TNOM"}, {"COD_TNOM"}, "[Error en DESTINO][Linea (2) vacia ]"},
    };
    for (const Case& c : cases) {
        // Cancelling first removes the 12 written by the previous case; otherwise the check for it
        // below would prove nothing.
        target.cancel();
        target.edit();
        dialogs.shown.clear();
        EXPECT_TRUE(run(acceptRow(12), c.variables, c.destinations, &target)) << c.message;
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{"message: " + c.message});
        // What came before the stop stays: the first value, written and returned.
        EXPECT_EQ(target.fieldValue("COD_TNOM"), Value(12)) << c.message;
        EXPECT_EQ(values[0], "12") << c.message;
        EXPECT_EQ(target.fieldValue("NOM_TNOM"), Value("antes")) << c.message;
    }
}

TEST_F(CapturaAccept, ARefusedValueEndsTheStepWithItsMessageAndKeepsTheOldValue) {
    target.edit();
    db::Field& name = target.fieldByName("NOM_TNOM");
    // Throwing from the validation rejects the value before the field takes it, so "antes"
    // survives.
    name.onValidate = [](db::Field&) { throw Error("Nombre no permitido"); };
    EXPECT_TRUE(run(acceptRow(12), {"COD_TNOM", "NOM_TNOM", "COD_TNOM"},
                    {"COD_TNOM", "NOM_TNOM", "COD_TNOM"}, &target));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"error: Nombre no permitido"});
    // Two values, not three: the refused text was already returned when its write failed, and the
    // third pair was not reached.
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(trim(values[1]), "quincenal");
    EXPECT_EQ(target.fieldValue("COD_TNOM"), Value(12));
    EXPECT_EQ(name.value(), Value("antes"));
    // The raised tag must be taken back on the error path too.
    EXPECT_EQ(name.tag, 0);
}

TEST_F(CapturaAccept, WithoutATargetAMissingColumnIsTheDataLayersError) {
    // With no target, the empty destination list raises no "Linea vacia" message.
    EXPECT_TRUE(run(acceptRow(1), {"COD_TNOM", "NO_EXISTE"}, {}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // Only the error prefix and the column name are checked, because the wording belongs to the
    // data layer.
    EXPECT_EQ(dialogs.shown[0].rfind("error: ", 0), 0u);
    EXPECT_NE(dialogs.shown[0].find("NO_EXISTE"), std::string::npos);
    EXPECT_EQ(values, StringList{"1"});
}

TEST_F(CapturaAccept, TheLookupButtonsLookUpValueFollowsItsLookUpField) {
    suite::SDCOMConnection connection;
    connection.attach(&log);
    suite::TZPField button;
    button.setObjectName(QStringLiteral("ZPFNmTnomi"));
    button.Conexion = &connection;
    button.SQL = kQuery;
    button.Variables = {"COD_TNOM"};
    button.Destino = {"COD_TNOM"};
    button.DataSet = &target;
    target.edit();
    struct Case {
        std::string lookUpField, lookUpValue, shown;
    };
    // An empty LookUpField empties LookUpValue, a known column fills it from the chosen row, and
    // an unknown one leaves "previo" and reports the error.
    const Case cases[] = {
        {"", "", ""},
        {" nom_tnom", "quincenal", ""},
        {"NADA", "previo",
         "error:  Error de parametrización de componente [ZPFNmTnomi] campo "
         "LookUpField [NADA] no encontrado en query de consulta "},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        button.LookUpField = c.lookUpField;
        button.LookUpValue = "previo";
        zd::testing::whenModalShown([&](QWidget*) { acceptRow(12)(); });
        EXPECT_TRUE(dialog.EjecutarCaptura(button));
        EXPECT_EQ(trim(button.LookUpValue), c.lookUpValue) << c.lookUpField;
        EXPECT_EQ(dialogs.shown,
                  c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
        EXPECT_EQ(button.Valores, StringList{"12"});
        EXPECT_EQ(target.fieldValue("COD_TNOM"), Value(12)) << "written also after the error box";
        // Puts 7 back so that the 12 expected in the next round has to be written anew.
        target.fieldByName("COD_TNOM").setValue(Value(7));
    }
}

}  // namespace
}  // namespace zd::test
