// Assigning fields: conversion and width, state and read-only checks, validation with the
// proposed value (also nested), calculated and lookup fields, OnNewRecord.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "local_data.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"

namespace zd::db::testing {
namespace {

// Constness is deep: a const dataset hands out fields that cannot be assigned, and a const
// field gives back a const dataset (a get-text handler reads a const field).
template <class T>
using FieldOf = decltype(std::declval<T&>().fieldByName(""));
// These checks run at compile time and nothing is called: declval only supplies the type. Dropping
// a const overload, or letting one return a non-const field, stops the build here.
static_assert(std::is_same_v<FieldOf<const DataSet>, const Field&>);
static_assert(std::is_same_v<FieldOf<DataSet>, Field&>);
static_assert(std::is_same_v<decltype(std::declval<const DataSet&>().field(0)), const Field&>);
static_assert(std::is_same_v<decltype(std::declval<const DataSet&>().findField("")), const Field*>);
static_assert(std::is_same_v<decltype(std::declval<const Field&>().dataSet()), const DataSet&>);

// Opens three local rows on Ana, COD 1, with a calculated field that joins name and city. The
// tests assign fields and check what is stored, what is refused and in which order the check, the
// recalculation and the change events run.
class FieldAssignment : public ::testing::Test {
protected:
    void SetUp() override {
        declareTeacherFields(ds);
        ds.setLocalData(teacherRows());
        ds.onCalcFields = [](DataSet& d) {
            // With a null name the handler assigns nothing. The tests below rely on that to show
            // that a calculated field is emptied before each run instead of keeping its last
            // value.
            if (!d.fieldByName("NOMBRE").isNull())
                d.setFieldValue("NOMBRE_CIUDAD", d.fieldValue("NOMBRE").asString() + "/" +
                                                     d.fieldValue("CIUDAD").asString());
        };
        ds.open();
    }
    Field& nombre() { return ds.fieldByName("NOMBRE"); }
    // Returns the message of the Error the action throws, or "(sin error)" if it throws none, so a
    // missing refusal shows up as a text mismatch. Exceptions of other types pass through.
    std::string messageOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const Error& e) {
            return e.message();
        }
        return "(sin error)";
    }

    DataSet ds{"Docentes"};
};

TEST_F(FieldAssignment, StoresTheValueAsTheFieldHoldsIt) {
    struct Case {
        const char* field;
        Value assigned;
        Value stored;
    };
    // Text given to a number field is converted and a number given to a text field becomes text.
    // 3.6 is stored as 4, so it is rounded and not cut.
    const Case cases[] = {
        {"NOMBRE", "Ana María", "Ana María"},
        {"NOMBRE", "Maximiliano José", "Maximilian"},  // cut to 10 characters
        {"NOMBRE", "ÁÉÍÓÚñáéíóúÑ", "ÁÉÍÓÚñáéíó"},      // characters, not bytes
        {"NOMBRE", "", Value()},                       // empty text is null
        {"NOMBRE", 42, "42"},
        {"COD", "17", 17},
        {"COD", 3.6, 4},
        {"COD", Value(), Value()},
    };
    ds.edit();
    for (const Case& c : cases) {
        ds.setFieldValue(c.field, c.assigned);
        EXPECT_EQ(ds.fieldValue(c.field), c.stored) << c.field << " <- " << c.assigned.asString();
    }
}

TEST_F(FieldAssignment, RefusesOutsideEditingAndOnReadOnlyFields) {
    EXPECT_EQ(messageOf([&] { nombre().setValue("Eva"); }),
              "El conjunto de datos 'Docentes' no está en modo de edición o inserción");
    // In edit state the dataset no longer refuses, so the refusals that follow come from the
    // fields themselves: one set read-only, one calculated, one unknown.
    ds.edit();
    nombre().setReadOnly(true);
    EXPECT_EQ(messageOf([&] { nombre().setValue("Eva"); }),
              "El campo 'Nombre' no se puede modificar");
    EXPECT_EQ(messageOf([&] { ds.setFieldValue("NOMBRE_CIUDAD", "x"); }),
              "El campo 'NOMBRE_CIUDAD' no se puede modificar");
    EXPECT_EQ(messageOf([&] { ds.setFieldValue("NADA", 1); }), "Campo 'NADA' no encontrado");
    // None of the refused assignments has touched the stored name.
    EXPECT_EQ(nombre().asString(), "Ana");
    ds.close();
    EXPECT_EQ(messageOf([&] { nombre().setValue("Eva"); }),
              "El conjunto de datos 'Docentes' no está abierto");
    EXPECT_TRUE(nombre().isNull());  // a closed set reads as null
}

TEST_F(FieldAssignment, UnconvertibleValueKeepsTheOldOne) {
    ds.edit();
    EXPECT_THROW(ds.setFieldValue("COD", "doce"), Error);
    EXPECT_EQ(ds.fieldValue("COD"), Value(1));
    // The conversion fails before anything is written, so the row does not count as modified and
    // leaving it would not post it.
    EXPECT_FALSE(ds.modified());
}

TEST_F(FieldAssignment, ValidationReadsTheProposedValueAndMayRefuse) {
    std::vector<std::string> seen;
    nombre().onValidate = [&](Field& f) {
        // Inside the handler the field reads as the proposed value, and the other fields of the
        // row read as they are now, here COD 9 as assigned just before.
        seen.push_back(f.asString() + "|" + f.dataSet().fieldValue("COD").asString());
        if (f.asString() == "Xavier") throw Error("El Nombre [Xavier] ... No Existe.");
    };
    ds.edit();
    ds.setFieldValue("COD", 9);
    EXPECT_EQ(messageOf([&] { nombre().setValue("Xavier"); }), "El Nombre [Xavier] ... No Existe.");
    EXPECT_EQ(nombre().asString(), "Ana");  // refused: the old value stays
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    nombre().clear();  // emptying runs the check too, reading null
    EXPECT_EQ(seen, (std::vector<std::string>{"Xavier|9", "|9"}));
    EXPECT_TRUE(nombre().isNull());
}

TEST_F(FieldAssignment, NestedAssignmentInsideValidationWorksNormally) {
    EventLog log;
    log.bindField(ds.fieldByName("COD"));
    log.bindField(nombre());
    // Keeps the logging handler that bindField installed, because the next line replaces it; the
    // new handler calls it first.
    auto logValidate = ds.fieldByName("COD").onValidate;
    ds.fieldByName("COD").onValidate = [&](Field& cod) {
        logValidate(cod);
        cod.dataSet().setFieldValue("NOMBRE", "Docente " + cod.asString());  // sees the proposal
        // Runs only for codes above 100, so COD 7 passes and COD 200 leads to the refusal below.
        if (cod.asInteger() > 100) cod.dataSet().setFieldValue("CIUDAD", "Medellín");
    };
    auto nameValidate = nombre().onValidate;
    nombre().onValidate = [&](Field& f) {
        nameValidate(f);
        log.events.push_back("COD=" + f.dataSet().fieldValue("COD").asString());
    };
    ds.fieldByName("CIUDAD").onValidate = [](Field& f) {
        // Compares with the cut text: the check runs after the value was shortened to the field's
        // width, and "Medellín" cut to six characters is "Medell".
        if (f.asString() == "Medell") throw Error("Ciudad no permitida");
    };
    ds.edit();
    ds.setFieldValue("COD", 7);
    // The inner assignment runs from check to change inside the outer check, so the OnChange of
    // NOMBRE comes before that of COD. "COD=7" shows that the nested handler already reads the
    // proposed code.
    EXPECT_EQ(log.events, (std::vector<std::string>{"COD.OnValidate", "NOMBRE.OnValidate", "COD=7",
                                                    "NOMBRE.OnChange", "COD.OnChange"}));
    EXPECT_EQ(nombre().asString(), "Docente 7");
    EXPECT_EQ(ds.fieldValue("NOMBRE_CIUDAD"), Value("Docente 7/Cali  "));

    // A refusal of the nested check refuses the outer value; what was assigned before stays.
    EXPECT_THROW(ds.setFieldValue("COD", 200), Error);
    // 200 was only a proposal: the error from CIUDAD passed through the check of COD, so COD keeps
    // the 7 of the earlier assignment.
    EXPECT_EQ(ds.fieldValue("COD"), Value(7));
    EXPECT_EQ(nombre().asString(), "Docente 20");  // cut to 10: assigned before the refusal
}

TEST_F(FieldAssignment, CalculatedFieldsAreEmptiedAndRecomputedAfterEachChange) {
    EXPECT_EQ(ds.fieldValue("NOMBRE_CIUDAD"), Value("Ana/Cali  "));
    ds.edit();
    ds.setFieldValue("CIUDAD", "Pasto");
    EXPECT_EQ(ds.fieldValue("NOMBRE_CIUDAD"), Value("Ana/Pasto"));
    nombre().clear();  // the handler fills nothing now: the field must not keep the old value
    EXPECT_TRUE(ds.fieldByName("NOMBRE_CIUDAD").isNull());
    ds.cancel();
    // Cancelling brings back the calculated value together with the fields it was made from.
    EXPECT_EQ(ds.fieldValue("NOMBRE_CIUDAD"), Value("Ana/Cali  "));
}

TEST_F(FieldAssignment, InsideOnCalcFieldsOnlyCalculatedFieldsMayBeAssigned) {
    // The fixture has already opened the set with its own handler. Closing it lets the open()
    // below run the new one.
    ds.close();
    std::string refused;
    ds.onCalcFields = [&](DataSet& d) {
        d.setFieldValue("NOMBRE_CIUDAD", "calculado");
        // Caught inside the handler, since an error that leaves OnCalcFields would make open()
        // fail. The message is kept and compared afterwards.
        try {
            d.setFieldValue("NOMBRE", "otro");
        } catch (const Error& e) {
            refused = e.message();
        }
    };
    ds.open();
    EXPECT_EQ(ds.fieldValue("NOMBRE_CIUDAD"), Value("calculado"));
    EXPECT_EQ(refused, "El conjunto de datos 'Docentes' no está en modo de edición o inserción");
    EXPECT_EQ(nombre().asString(), "Ana");
}

TEST_F(FieldAssignment, NewRecordDefaultsDoNotMarkTheRowModified) {
    // Values given in OnNewRecord are defaults and not user input, so the new row stays
    // unmodified.
    ds.onNewRecord = [](DataSet& d) { d.setFieldValue("CIUDAD", "Cali"); };
    ds.insert();
    EXPECT_EQ(ds.fieldValue("CIUDAD"), Value("Cali"));
    EXPECT_TRUE(ds.fieldByName("NOMBRE_CIUDAD").isNull());  // calculated fields start empty
    EXPECT_FALSE(ds.modified());
    ds.next();  // an untouched new row is cancelled, not posted
    EXPECT_EQ(ds.recordCount(), 3);

    ds.insert();
    ds.setFieldValue("COD", 4);
    EXPECT_TRUE(ds.modified());
    ds.next();
    // The same next() now posts, because COD was assigned after the insert: three rows become
    // four.
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST_F(FieldAssignment, PostRefusesTheFirstRequiredFieldThatIsEmpty) {
    // Both fields are required but only CIUDAD gets a value below, so the error must name Nombre.
    // The refused post keeps the new row and what was filled in.
    ds.fieldByName("CIUDAD").setRequired(true);
    nombre().setRequired(true);
    ds.insert();
    ds.setFieldValue("COD", 4);
    ds.setFieldValue("CIUDAD", "Neiva");
    EXPECT_EQ(messageOf([&] { ds.post(); }), "El campo 'Nombre' debe tener un valor");
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_EQ(ds.fieldValue("CIUDAD"), Value("Neiva"));
    nombre().setValue("");  // empty text counts as missing
    EXPECT_THROW(ds.post(), Error);
    nombre().setValue("Eva");
    ds.post();
    EXPECT_EQ(ds.recordCount(), 4);
}

TEST(LookupField, TakesTheResultOfTheMatchingRowBeforeOnCalcFields) {
    // Declared before ds, which is given a pointer to it, so that it is destroyed after ds.
    DataSet cities("Ciudades");
    cities.setLocalData(
        rowSet({{"CODIGO", DataType::FixedString, 6}, {"NOMBRE", DataType::String, 30}},
               {{"Cali", "Santiago de Cali"}, {"Bogotá", "Bogotá D.C."}}));
    // Opened before ds, because opening ds computes its first row and searches here.
    cities.open();
    DataSet ds("Docentes");
    declareTeacherFields(ds);
    FieldDef city = fieldDef("NOMBRE_CIUDAD_LARGO", DataType::String, 12, FieldKind::Lookup);
    city.lookupDataSet = &cities;
    // CIUDAD of the teacher row is searched in CODIGO of the cities, and NOMBRE of the row found
    // becomes the value.
    city.keyFields = "CIUDAD";
    city.lookupKeyFields = "CODIGO";
    city.lookupResultField = "NOMBRE";
    ds.addField(city);
    std::vector<std::string> seenInCalc;
    ds.onCalcFields = [&](DataSet& d) {
        seenInCalc.push_back(d.fieldValue("NOMBRE_CIUDAD_LARGO").asString());
    };
    ds.setLocalData(teacherRows());
    ds.open();
    EXPECT_EQ(ds.fieldValue("NOMBRE_CIUDAD_LARGO"),
              Value("Santiago de "));  // padded key matches, cut to 12
    ds.next();
    EXPECT_EQ(ds.fieldValue("NOMBRE_CIUDAD_LARGO"), Value("Bogotá D.C."));
    // One entry for each row shown, already holding the looked-up name: the lookup is filled
    // before the handler runs.
    EXPECT_EQ(seenInCalc, (std::vector<std::string>{"Santiago de ", "Bogotá D.C."}));
    ds.edit();
    ds.setFieldValue("CIUDAD", "Pasto");
    // No city has the code "Pasto". The lookup becomes null instead of keeping the name found for
    // Bogotá.
    EXPECT_TRUE(ds.fieldByName("NOMBRE_CIUDAD_LARGO").isNull());
}

TEST(FieldText, DefaultTextsAndHandlers) {
    DataSet ds("Valores");
    // The field is declared as Money over a column read as Float; the declared type decides that
    // the display text is formatted as currency.
    ds.addField(fieldDef("SUELDO", DataType::Money));
    ds.addField(fieldDef("FECHA", DataType::DateTime));
    ds.addField(fieldDef("ESTADO", DataType::String, 1));
    ds.setLocalData(rowSet({{"SUELDO", DataType::Float, 0},
                            {"FECHA", DataType::DateTime, 0},
                            {"ESTADO", DataType::String, 1}},
                           {{1234.5, DateTime::fromParts(2024, 7, 1, 8, 30, 0), "A"}}));
    ds.open();
    Field& sueldo = ds.fieldByName("SUELDO");
    EXPECT_EQ(sueldo.displayText(), formatCurrency(1234.5));
    // The text for editing is the plain number without currency format, so that it can be typed
    // back.
    EXPECT_EQ(sueldo.editText(), "1234.5");
    EXPECT_EQ(ds.fieldByName("FECHA").displayText(),
              dateTimeToText(DateTime::fromParts(2024, 7, 1, 8, 30, 0)));

    Field& estado = ds.fieldByName("ESTADO");
    estado.onGetText = [](const Field& f, std::string& text, bool) {
        // The text arrives empty, so a value the handler does not know shows as "". That is why
        // the display text is empty once the value is "I".
        if (f.asString() == "A") text = "A - Activo";
    };
    estado.onSetText = [](Field& f, const std::string& text) {
        // Turns the long text back into the one-character code. The handler alone decides what is
        // stored, so a text it does not know leaves the old value.
        if (text == "I - Inactivo") f.setValue("I");
    };
    EXPECT_EQ(estado.displayText(), "A - Activo");
    ds.edit();
    estado.setText("otra cosa");  // the handler stores nothing
    EXPECT_EQ(estado.asString(), "A");
    estado.setText("I - Inactivo");
    EXPECT_EQ(estado.asString(), "I");
    EXPECT_EQ(estado.displayText(), "");

    // Empty text clears a date field instead of failing as an invalid date.
    ds.fieldByName("FECHA").setAsString("");
    EXPECT_TRUE(ds.fieldByName("FECHA").isNull());
    try {
        sueldo.setAsString("mil");
        FAIL() << "sin error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "'mil' no es un número válido para el campo 'SUELDO'");
    }
    // The refused "mil" has left the edit open, so assigning goes on. SUELDO has no OnSetText
    // handler, and its text is converted to a number directly.
    sueldo.setText("2500.25");
    EXPECT_DOUBLE_EQ(sueldo.asFloat(), 2500.25);
}

}  // namespace
}  // namespace zd::db::testing
