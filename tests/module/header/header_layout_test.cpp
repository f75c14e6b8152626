// The header set as the server and the forms see it: provider, text, key, and every field
// in order with its kind, type, width, label and flags.
#include "header_fixture.h"
#include "platform/core/format_settings.h"

namespace zd::test {
namespace {

using db::FieldKind;
using HeaderLayout = HeaderTest;

// One expected field. A width of 0 means the size is not compared, which is how numbers and dates
// are listed.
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

constexpr FieldKind D = FieldKind::Data;
constexpr FieldKind C = FieldKind::Calculated;
constexpr FieldKind L = FieldKind::Lookup;
constexpr DataType kSmall = DataType::SmallInt;
constexpr DataType kInt = DataType::Integer;
constexpr DataType kFloat = DataType::Float;
constexpr DataType kMoney = DataType::Money;
constexpr DataType kText = DataType::String;
constexpr DataType kFixed = DataType::FixedString;
constexpr DataType kDate = DataType::DateTime;

// Position matters: row i is compared with field i of the set. Stored fields come first, then the
// single lookup, then the calculated ones. The three key fields are COD_EMPR, COD_EMPL and
// NRO_CONT, and only CAS_CONT and ADJ_GUID are hidden, each labelled with its own name. A field
// added to the set needs a row here at the same place.
const std::vector<FieldRow> kLayout = {
    {"ACT_USUA", D, kFixed, 8, "Usuario", true, false, true},
    {"ACT_HORA", D, kDate, 0, "Fecha", true, false, true},
    {"ACT_ESTA", D, kFixed, 1, "Operación", true, false, true},
    {"COD_EMPR", D, kSmall, 0, "Código Empresa", true, true, true},
    {"COD_EMPL", D, kFloat, 0, "Identificación", true, true, true},
    {"NRO_CONT", D, kFixed, 12, "Nro. Contrato", true, true, true},
    {"COD_CARG", D, kFixed, 6, "Cargo", true, false, true},
    {"COD_CCOS", D, kSmall, 0, "Centro de Costo", true, false, true},
    {"COD_TNOM", D, kSmall, 0, "Clase de Nómina", true, false, true},
    {"FEC_REIN", D, kDate, 0, "Fecha Reingreso", true, false, true},
    {"PER_ACAD", D, kFixed, 1, "Período Académico", true, false, true},
    {"FEC_VENC", D, kDate, 0, "Fecha Vencimiento", true, false, true},
    {"COD_CADO", D, kSmall, 0, "Categoría", true, false, true},
    {"HOR_SEMA", D, kSmall, 0, "Horas Semanales", false, false, true},
    {"SUE_BASI", D, kMoney, 0, "Sueldo Básico", false, false, true},
    {"IND_ACTI", D, kFixed, 1, "Ind. Actividad", true, false, true},
    {"COD_ARBO", D, kSmall, 0, "Arbol", false, false, true},
    {"IDE_ARBO", D, kFixed, 2, "Aplicacion de Arbol", false, false, true},
    {"COD_NIV1", D, kInt, 0, "Nivel 1", false, false, true},
    {"COD_NIV2", D, kInt, 0, "Nivel 2", false, false, true},
    {"COD_NIV3", D, kInt, 0, "Nivel 3", false, false, true},
    {"COD_NIV4", D, kInt, 0, "Nivel 4", false, false, true},
    {"COD_NIV5", D, kInt, 0, "Nivel 5", false, false, true},
    {"COD_NIV6", D, kInt, 0, "Nivel 6", false, false, true},
    {"COD_NIV7", D, kInt, 0, "Nivel 7", false, false, true},
    {"RMT_NIVE", D, kInt, 0, "Identificador de Arbol", false, false, true},
    {"LIQ_NOVE", D, kFixed, 1, "Liquida Novedades", false, false, true},
    {"HOR_SALD", D, kFloat, 0, "Total Hora Saldo", false, false, true},
    {"COD_CENT", D, kText, 20, "Centro", false, false, true},
    {"COD_AREA", D, kText, 20, "Area", false, false, true},
    {"COD_DPTO", D, kText, 20, "Departamento", false, false, true},
    {"CAS_CONT", D, kInt, 0, "CAS_CONT", false, false, false},
    {"ADJ_GUID", D, kText, 36, "ADJ_GUID", false, false, false},
    {"DtfNmbEmpresa", L, kText, 100, "Nombre Empresa", false, false, true},
    {"DtfNmbDocente", C, kText, 25, "Nombres", false, false, true},
    {"DtfApeDocente", C, kText, 25, "Apellidos", false, false, true},
    {"DtfCodInte", C, kText, 6, "Cod. Interno", false, false, true},
    {"DtfNmbCargo", C, kText, 40, "Nombre Cargo", false, false, true},
    {"DtfNmbCCosto", C, kText, 60, "Nombre Centro de Costo", false, false, true},
    {"DtfNmbClaseNomina", C, kText, 40, "Nombre Clase de Nómina", false, false, true},
    {"DtfValCate", C, kFloat, 0, "V/r. Categoría", false, false, true},
    {"DtfNomCent", C, kText, 70, "Nombre Centro", false, false, true},
    {"DtfNomArea", C, kText, 70, "Nombre Area", false, false, true},
    {"DtfNomDepartamento", C, kText, 70, "Nom. Departamento", false, false, true},
    {"DtfTotHcon", C, kFloat, 0, "Total Horas Contratadas", false, false, true},
    {"DtfTotHpag", C, kFloat, 0, "Total Horas Pagadas", false, false, true},
};

// The count is asserted before the loop, so a missing or extra field stops the test there and no
// index runs past the end of the set.
TEST_F(HeaderLayout, everyFieldInOrderWithItsKindTypeWidthLabelAndFlags) {
    ASSERT_EQ(header().fieldCount(), static_cast<int>(kLayout.size()));
    for (std::size_t i = 0; i < kLayout.size(); ++i) {
        const FieldRow& row = kLayout[i];
        const db::Field& field = header().field(static_cast<int>(i));
        // Adds the field name to each failure inside the loop, which would otherwise give only the
        // differing values.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(field.name(), row.name);
        EXPECT_EQ(field.kind(), row.kind);
        EXPECT_EQ(field.dataType(), row.type);
        // NRO_CONT is checked against 12, for example, while COD_EMPR has width 0 and its size is
        // ignored.
        if (row.width > 0) {
            EXPECT_EQ(field.size(), row.width);
        }
        EXPECT_EQ(field.displayLabel(), row.label);
        EXPECT_EQ(field.required(), row.required);
        EXPECT_EQ(field.inKey(), row.key);
        EXPECT_EQ(field.visible(), row.visible);
        // Holds for lookup and calculated fields as well as stored ones.
        EXPECT_FALSE(field.readOnly());
        // The currency flag follows from the type column: SUE_BASI is the only kMoney row and must
        // have it. DtfValCate also holds an amount but is listed as kFloat, so it must not.
        EXPECT_EQ(field.isCurrency(), row.type == kMoney);
    }
}

// The command text is compared whole, including the closing CR LF. It has no WHERE clause and no
// parameters, so the request itself does not narrow the headers to one company.
TEST_F(HeaderLayout, readsEveryHeaderOfNmDhodoThroughItsProvider) {
    EXPECT_EQ(header().providerName, "DtsPDiZoduv");
    EXPECT_EQ(header().mainTable, "NM_DHODO");
    EXPECT_EQ(header().commandText(), "SELECT * FROM NM_DHODO\r\n");
    EXPECT_EQ(header().params().count(), 0);
    EXPECT_EQ(header().company, 0);
    EXPECT_FALSE(header().auditFields);
}

// The lookup takes its value from CdsGnEmpre, a separate set that must be open when the headers
// are read. While it is closed the field is null rather than an error.
TEST_F(HeaderLayout, showsTheCompanyNameFromTheFormsCompanyListOnceItIsOpen) {
    // The header belongs to company 2, so a lookup that simply took the first company in the list
    // would show the wrong name and fail.
    exec("INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT) VALUES (2, 80555111, '1')");
    header().open();
    EXPECT_TRUE(value("DtfNmbEmpresa").isNull()) << "the company list is still closed";

    CdsGnEmpre.open();
    // The headers are closed and opened again so the lookup is evaluated with the list available.
    // The test makes no claim about headers that were already open when the list opened.
    header().close();
    header().open();
    EXPECT_EQ(text("DtfNmbEmpresa"), "Instituto Técnico del Valle");
}

TEST_F(HeaderLayout, showsTheBaseSalaryAsACurrencyAmount) {
    exec(
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, SUE_BASI)"
        " VALUES (1, 79123456, '9', 1234567.5)");
    header().open();
    // The expected text comes from formatCurrency, so the test follows the current format settings
    // instead of fixing a symbol or separator. The second check makes sure that the result differs
    // from the plain number.
    EXPECT_EQ(header().fieldByName("SUE_BASI").displayText(), formatCurrency(1234567.5));
    EXPECT_NE(header().fieldByName("SUE_BASI").displayText(), "1234567.5");
}

}  // namespace
}  // namespace zd::test
