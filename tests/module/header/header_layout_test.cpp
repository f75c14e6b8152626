// The header set as the server and the forms see it: every field in order with its kind,
// label and flags; the stored ones with the type and width of their column in the schema,
// the computed ones with their own.
#include "header_fixture.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::test {
namespace {

using db::FieldKind;
using HeaderLayout = HeaderTest;

// One expected field. For stored fields the type and width given here are not compared, because
// the test takes both from the schema column instead.
struct FieldRow {
    const char* name;
    FieldKind kind;
    DataType type;
    int width;
    const char* label;
    bool required;
    bool key;
    bool visible;
};

// One-letter names keep each row of the table on one line.
constexpr FieldKind D = FieldKind::Data;
constexpr FieldKind C = FieldKind::Calculated;
constexpr FieldKind L = FieldKind::Lookup;
constexpr DataType kFloat = DataType::Float;
constexpr DataType kMoney = DataType::Money;
constexpr DataType kText = DataType::String;
constexpr DataType kFromSchema = DataType::Unknown;  // a stored field: its column's

// The order matters twice: a row's index is the field's index in the header set, and the stored
// rows, taken in sequence, must match the column order of NM_DHODO. The 33 stored fields come
// first, followed by the 14 lookup and calculated ones. A new column therefore needs a row at its
// own position among the stored ones, not at the end of the table.
const std::vector<FieldRow> kLayout = {
    {"ACT_USUA", D, kFromSchema, 0, "Usuario", true, false, true},
    {"ACT_HORA", D, kFromSchema, 0, "Fecha", true, false, true},
    {"ACT_ESTA", D, kFromSchema, 0, "Operación", true, false, true},
    {"COD_EMPR", D, kFromSchema, 0, "Código Empresa", true, true, true},
    {"COD_EMPL", D, kFromSchema, 0, "Identificación", true, true, true},
    {"NRO_CONT", D, kFromSchema, 0, "Nro. Contrato", true, true, true},
    {"COD_CARG", D, kFromSchema, 0, "Cargo", true, false, true},
    {"COD_CCOS", D, kFromSchema, 0, "Centro de Costo", true, false, true},
    {"COD_TNOM", D, kFromSchema, 0, "Clase de Nómina", true, false, true},
    {"FEC_REIN", D, kFromSchema, 0, "Fecha Reingreso", true, false, true},
    {"PER_ACAD", D, kFromSchema, 0, "Período Académico", true, false, true},
    {"FEC_VENC", D, kFromSchema, 0, "Fecha Vencimiento", true, false, true},
    {"COD_CADO", D, kFromSchema, 0, "Categoría", true, false, true},
    {"HOR_SEMA", D, kFromSchema, 0, "Horas Semanales", false, false, true},
    {"SUE_BASI", D, kFromSchema, 0, "Sueldo Básico", false, false, true},
    {"IND_ACTI", D, kFromSchema, 0, "Ind. Actividad", true, false, true},
    {"COD_ARBO", D, kFromSchema, 0, "Arbol", false, false, true},
    {"IDE_ARBO", D, kFromSchema, 0, "Aplicacion de Arbol", false, false, true},
    {"COD_NIV1", D, kFromSchema, 0, "Nivel 1", false, false, true},
    {"COD_NIV2", D, kFromSchema, 0, "Nivel 2", false, false, true},
    {"COD_NIV3", D, kFromSchema, 0, "Nivel 3", false, false, true},
    {"COD_NIV4", D, kFromSchema, 0, "Nivel 4", false, false, true},
    {"COD_NIV5", D, kFromSchema, 0, "Nivel 5", false, false, true},
    {"COD_NIV6", D, kFromSchema, 0, "Nivel 6", false, false, true},
    {"COD_NIV7", D, kFromSchema, 0, "Nivel 7", false, false, true},
    {"RMT_NIVE", D, kFromSchema, 0, "Identificador de Arbol", false, false, true},
    {"LIQ_NOVE", D, kFromSchema, 0, "Liquida Novedades", false, false, true},
    {"HOR_SALD", D, kFromSchema, 0, "Total Hora Saldo", false, false, true},
    {"COD_CENT", D, kFromSchema, 0, "Centro", false, false, true},
    {"COD_AREA", D, kFromSchema, 0, "Area", false, false, true},
    {"COD_DPTO", D, kFromSchema, 0, "Departamento", false, false, true},
    {"CAS_CONT", D, kFromSchema, 0, "CAS_CONT", false, false, false},
    {"ADJ_GUID", D, kFromSchema, 0, "ADJ_GUID", false, false, false},
    {"DtfNmbEmpresa", L, kText, 100, "Nombre Empresa", false, false, true},
    {"DtfNmbDocente", C, kText, 25, "Nombres", false, false, true},
    {"DtfApeDocente", C, kText, 25, "Apellidos", false, false, true},
    {"DtfCodInte", C, kText, 6, "Cod. Interno", false, false, true},
    {"DtfNmbCargo", C, kText, 40, "Nombre Cargo", false, false, true},
    {"DtfNmbCCosto", C, kText, 60, "Nombre Centro de Costo", false, false, true},
    {"DtfNmbClaseNomina", C, kText, 40, "Nombre Clase de Nómina", false, false, true},
    {"DtfValCate", C, kFloat, 0, "V/r. Categoría", false, false, true},
    {"DtfNmbCategoria", C, kText, 40, "Nombre Categoría", false, false, true},
    {"DtfNomCent", C, kText, 70, "Nombre Centro", false, false, true},
    {"DtfNomArea", C, kText, 70, "Nombre Area", false, false, true},
    {"DtfNomDepartamento", C, kText, 70, "Nom. Departamento", false, false, true},
    {"DtfTotHcon", C, kFloat, 0, "Total Horas Contratadas", false, false, true},
    {"DtfTotHpag", C, kFloat, 0, "Total Horas Pagadas", false, false, true},
};

// Walks the expected rows with two positions: i counts all fields, while column advances on stored
// fields alone. ACT_USUA is compared with schema column 0 and ADJ_GUID with column 32; from
// DtfNmbEmpresa, at index 33, column stays at 33.
TEST_F(HeaderLayout, everyFieldInOrderWithItsKindTypeWidthLabelAndFlags) {
    // NM_DHODO's columns as the server declares them (on PostgreSQL MONEY is a float).
    const server::ResultSet schema = connection->open("DtsPGeneral", "SELECT * FROM NM_DHODO", {});
    // Fatal, because the loop asks the set for a field at each index of the table and must not run
    // past its end.
    ASSERT_EQ(header().fieldCount(), static_cast<int>(kLayout.size()));
    std::size_t column = 0;
    for (std::size_t i = 0; i < kLayout.size(); ++i) {
        const FieldRow& row = kLayout[i];
        const db::Field& field = header().field(static_cast<int>(i));
        // Adds the field's name to each failure reported in this pass, which the bare comparisons
        // below would not show.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(field.name(), row.name);
        EXPECT_EQ(field.kind(), row.kind);
        if (row.kind == D) {
            ASSERT_LT(column, schema.columns.size());
            // The assertion above protects this index: with fewer columns than stored rows the
            // test stops before reading past the vector.
            const server::Column& stored = schema.columns[column++];
            // PostgreSQL folds unquoted identifiers to lower case, so the column name is raised to
            // upper case before it is compared.
            EXPECT_EQ(upperCase(stored.name), row.name);
            // Covers one pairing, a Money field over a column reported as Float, and skips the
            // type comparison for it. Where the server reports Money itself, the types are
            // compared as usual; a Float field over a Money column still fails.
            const bool money = field.dataType() == kMoney && stored.type == kFloat;
            if (!money) {
                EXPECT_EQ(field.dataType(), stored.type);
            }
            EXPECT_EQ(field.size(), stored.width);
        } else {
            EXPECT_EQ(field.dataType(), row.type);
            EXPECT_EQ(field.size(), row.width);
        }
        EXPECT_EQ(field.displayLabel(), row.label);
        EXPECT_EQ(field.required(), row.required);
        EXPECT_EQ(field.inKey(), row.key);
        EXPECT_EQ(field.visible(), row.visible);
        EXPECT_FALSE(field.readOnly());
        // Currency display has to follow the data type in both directions: a Money field without
        // the flag fails, and so does a flagged field of another type.
        EXPECT_EQ(field.isCurrency(), field.dataType() == kMoney);
    }
    // The loop shows that each stored field has a column; this shows the reverse, since a column
    // left over at the end of the table would keep the count below the schema's size.
    EXPECT_EQ(column, schema.columns.size()) << "every column of NM_DHODO is a field";
    // The type comparison is skipped for a Money field over a Float column, so the salary's own
    // type is pinned here by name.
    EXPECT_EQ(header().fieldByName("SUE_BASI").dataType(), kMoney);
}

TEST_F(HeaderLayout, showsTheCompanyNameFromTheFormsCompanyListOnceItIsOpen) {
    // Company 2 is the second row of the reference companies, so the name expected below cannot
    // come from simply taking the first one.
    exec("INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT) VALUES (2, 80555111, '1')");
    header().open();
    EXPECT_TRUE(value("DtfNmbEmpresa").isNull()) << "the company list is still closed";

    CdsGnEmpre.open();
    // The header set is reopened so that its row is loaded while the company list is already open.
    // The test does not say whether a header set left open would pick up the name.
    header().close();
    header().open();
    EXPECT_EQ(text("DtfNmbEmpresa"), "Instituto Técnico del Valle");
}

TEST_F(HeaderLayout, showsTheBaseSalaryAsACurrencyAmount) {
    exec(
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, SUE_BASI)"
        " VALUES (1, 79123456, '9', 1234567.5)");
    header().open();
    // The expected text comes from the formatter, not from a literal, so the check holds for
    // whatever currency format is set.
    EXPECT_EQ(header().fieldByName("SUE_BASI").displayText(), formatCurrency(1234567.5));
    // Guards the comparison above: if the formatter returned the bare number, both sides would
    // agree without showing a currency amount.
    EXPECT_NE(header().fieldByName("SUE_BASI").displayText(), "1234567.5");
}

}  // namespace
}  // namespace zd::test
