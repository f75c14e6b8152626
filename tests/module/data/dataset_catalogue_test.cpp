// The data module's datasets: exact texts, providers, parameters and declared fields, and
// every fixed query run against the schema.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/composition/dtm_di_zoduv.h"
#include "module/data/data_module_fixture.h"
#include "platform/core/text.h"
#include "suite/services/gn_libre.h"

namespace zd::test {
namespace {

using T = DataType;

struct ExpectedParam {
    std::string name;
    DataType type;
};
struct ExpectedField {
    std::string name;
    DataType type;
    int size;
    std::string label;
};
struct ExpectedDataSet {
    std::string name, provider, text;
    std::vector<ExpectedParam> params;
    std::vector<ExpectedField> fields;
    std::string mainTable{};
};

const std::vector<ExpectedDataSet>& catalogue() {
    static const std::vector<ExpectedDataSet> expected = {
        {"QryDiZoduv", "DtsPDiZoduv", "SELECT * FROM NM_DHODO\r\n", {}, {}, "NM_DHODO"},
        {"QryNmDdhod",
         "DtsPNmDdhod",
         "SELECT *\r\nFROM NM_DDHOD\r\nWHERE COD_EMPR = :COD_EMPR\r\n"
         "AND COD_EMPL = :COD_EMPL\r\nAND NRO_CONT = :NRO_CONT\r\n",
         {{"COD_EMPR", T::SmallInt}, {"COD_EMPL", T::Float}, {"NRO_CONT", T::FixedString}},
         {}},
        {"QryBiEmple",
         "DtsPBiEmple",
         "select nom_empl, ape_empl, cod_inte, tip_docu\r\nfrom bi_emple\r\n"
         "where cod_empr = :pcoempr and\r\n           cod_empl = :pcodempl\r\n",
         {{"pcoempr", T::SmallInt}, {"pcodempl", T::Float}},
         {{"nom_empl", T::FixedString, 25, ""},
          {"ape_empl", T::FixedString, 25, ""},
          {"cod_inte", T::FixedString, 6, ""},
          {"TIP_DOCU", T::FixedString, 1, ""}}},
        {"QryNmContr",
         "DtsPNmContr",
         "select cod_carg, cod_ccos, cod_tnom, fec_ingr, fec_venc,\r\ntip_remu\r\n"
         "from nm_contr \r\nwhere cod_empr = :pcodempr and \r\n"
         "           cod_empl = :pcodempl and\r\n           nro_cont = :pnrocont\r\n",
         {{"pcodempr", T::SmallInt}, {"pcodempl", T::Float}, {"pnrocont", T::String}},
         {{"cod_carg", T::FixedString, 6, ""},
          {"cod_ccos", T::SmallInt, 0, ""},
          {"cod_tnom", T::SmallInt, 0, ""},
          {"fec_ingr", T::DateTime, 0, "Fecha Ingreso Contrato"},
          {"FEC_VENC", T::DateTime, 0, "Fecha Vencimiento Contrato"},
          {"tip_remu", T::FixedString, 1, ""}}},
        {"QryMaxNmContr",
         "DtsPMaxNmContr",
         "SELECT NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM\r\nFROM NM_CONTR\r\n"
         "WHERE COD_EMPR = :P_COD_EMPR\r\n  AND COD_EMPL = :P_COD_EMPL\r\n"
         "  AND NRO_CONT = (\r\n    SELECT MAX(NRO_CONT)\r\n    FROM NM_CONTR\r\n"
         "    WHERE COD_EMPR = :P_COD_EMPR\r\n      AND COD_EMPL = :P_COD_EMPL\r\n"
         "      AND IND_ACTI <> 'I'\r\n  )\r\n",
         {{"P_COD_EMPR", T::Integer},
          {"P_COD_EMPL", T::Float},
          {"P_COD_EMPR", T::Integer},
          {"P_COD_EMPL", T::Float}},
         {{"NRO_CONT", T::FixedString, 12, "Nro. Contrato"},
          {"COD_CARG", T::FixedString, 6, "Cargo"},
          {"COD_CCOS", T::SmallInt, 0, "Centro de Costo"},
          {"COD_TNOM", T::SmallInt, 0, "Clase de Nómina"}}},
        {"QryBiCargo",
         "DtsPBiCargo",
         "select nom_carg\r\nfrom bi_cargo\r\nwhere cod_empr = :pcodempr and\r\n"
         "           cod_carg = :pcodcarg\r\n",
         {{"pcodempr", T::SmallInt}, {"pcodcarg", T::String}},
         {{"nom_carg", T::FixedString, 40, ""}}},
        {"QryGnCcost",
         "DtsPGnCcost",
         "select nom_ccos\r\nfrom gn_ccost\r\nwhere cod_empr = :pcodempr and\r\n"
         "           cod_ccos = :pcodccos\r\n",
         {{"pcodempr", T::SmallInt}, {"pcodccos", T::SmallInt}},
         {{"nom_ccos", T::FixedString, 90, ""}}},
        {"QryNmTnomi",
         "DtsPNmTnomi",
         "select nom_tnom\r\nfrom nm_tnomi\r\nwhere cod_empr = :pcodempr and\r\n"
         "           cod_tnom = :pcodtnom\r\n",
         {{"pcodempr", T::SmallInt}, {"pcodtnom", T::SmallInt}},
         {{"nom_tnom", T::FixedString, 40, ""}}},
        {"QryNmDcado",
         "DtsPNmDcado",
         "SELECT COD_CADO, VAL_CADO\r\nFROM NM_DCADO\r\nWHERE COD_EMPR = :PCODEMPR AND\r\n"
         "               COD_CADO = :PCODCADO\r\n",
         {{"PCODEMPR", T::SmallInt}, {"PCODCADO", T::SmallInt}},
         {{"COD_CADO", T::SmallInt, 0, ""}, {"VAL_CADO", T::Float, 0, ""}}},
        {"QryNmDrdoc",
         "DtsPNmDrdoc",
         "SELECT COD_CADO\r\nFROM NM_DRDOC\r\nWHERE COD_EMPR = :PCODEMPR AND\r\n"
         "              COD_EMPL = :PCODEMPL AND\r\n              NRO_CONT = :PNROCONT\r\n",
         {{"PCODEMPR", T::SmallInt}, {"PCODEMPL", T::Float}, {"PNROCONT", T::String}},
         {{"COD_CADO", T::SmallInt, 0, ""}}},
        {"QryNmDasig",
         "DtsPNmDasig",
         "SELECT NOM_ASIG\r\nFROM NM_DASIG\r\nWHERE COD_EMPR = :PCODEMPR AND\r\n"
         "               COD_ASIG = :PCODASIG\r\n",
         {{"PCODEMPR", T::SmallInt}, {"PCODASIG", T::String}},
         {{"NOM_ASIG", T::FixedString, 50, ""}}},
        {"QryNmConce",
         "DtsPNmConce",
         "select nom_conc\r\nfrom nm_conce\r\nwhere cod_empr = :pcodempr and\r\n"
         "           cod_conc = :pcodconc\r\n",
         {{"pcodempr", T::SmallInt}, {"pcodconc", T::SmallInt}},
         {{"nom_conc", T::FixedString, 40, ""}}},
        {"QrySumHorSema",
         "DtsPSumHorSema",
         "SELECT (SUM(INT_DIUR) + SUM(INT_NOCT))SUMA\r\nFROM NM_DDHOD\r\n"
         "WHERE COD_EMPR = :PCODEMPR AND\r\n               COD_EMPL = :PCODEMPL AND\r\n"
         "               NRO_CONT = :PNROCONT\r\n",
         {{"PCODEMPR", T::SmallInt}, {"PCODEMPL", T::Float}, {"PNROCONT", T::String}},
         {}},
        {"QryMaxFecFina",
         "DtsPMaxFecFina",
         "SELECT MAX(FEC_FINA)FEC_FINA\r\nFROM NM_DDHOD\r\nWHERE COD_EMPR = :COD_EMPR\r\n"
         "AND COD_EMPL = :COD_EMPL\r\nAND NRO_CONT = :NRO_CONT\r\n",
         {{"COD_EMPR", T::SmallInt}, {"COD_EMPL", T::Float}, {"NRO_CONT", T::FixedString}},
         {{"FEC_FINA", T::DateTime, 0, ""}}},
        {"QryMaxHorCont",
         "DtsPMaxHorCont",
         "SELECT COD_EMPR, COD_EMPL, COD_ASIG, COD_GRUP, COD_CCOS, COD_SUBG, NUM_CICL, "
         "NOM_JORN, MAX(HOR_CONT) AS HOR_CONT\r\nFROM NM_DDHOD\r\n"
         "WHERE COD_EMPR = :P_COD_EMPR\r\n  AND COD_EMPL = :P_COD_EMPL\r\n"
         "  AND NRO_CONT = :P_NRO_CONT\r\n"
         "GROUP BY COD_EMPR, COD_EMPL, COD_ASIG, COD_GRUP, COD_CCOS, COD_SUBG, NUM_CICL, "
         "NOM_JORN\r\n \r\n",
         {{"P_COD_EMPR", T::Integer}, {"P_COD_EMPL", T::Float}, {"P_NRO_CONT", T::String}},
         {}},
        {"QryActNmContr",
         "DtsPActNmContr",
         "select fec_venc\r\nfrom nm_contr\r\nwhere cod_empr = :pcodempr and\r\n"
         "               cod_empl = :pcodempl and\r\n               nro_cont = :pnrocont and\r\n"
         "               ind_acti = 'A'\r\n",
         {{"pcodempr", T::SmallInt}, {"pcodempl", T::Float}, {"pnrocont", T::String}},
         {{"fec_venc", T::DateTime, 0, ""}}},
        {"QryDeleteNmDdhod",
         "DtsPDeleteNmDdhod",
         "DELETE NM_DDHOD\r\nWHERE COD_EMPR = :PCODEMPR AND\r\n"
         "               COD_EMPL = :PCODEMPL AND\r\n               NRO_CONT = :PNROCONT\r\n",
         {{"PCODEMPR", T::SmallInt}, {"PCODEMPL", T::Float}, {"PNROCONT", T::String}},
         {}},
        {"QryGnEmpre",
         "DtsPGnEmpre",
         "SELECT NIT_EMPR\r\nFROM GN_EMPRE\r\nWHERE COD_EMPR = :P_COD_EMPR\r\n",
         {{"P_COD_EMPR", T::Integer}},
         {}},
        {"QryGnVexof",
         "DtsPGnVexof",
         "SELECT VAL_VARI, TIP_DATO\r\nFROM GN_VEXOF\r\nWHERE (COD_VARI = :P_COD_VARI)\r\n"
         "  AND (PAI_VARI = (\r\n      SELECT PAI_EMPR FROM GN_EMPRE\r\n"
         "      WHERE COD_EMPR = :P_COD_EMPR\r\n    ) OR PAI_VARI = 0)\r\n  AND (\r\n"
         "    EXISTS (\r\n      SELECT DISTINCT 1 FROM GN_EMPRE\r\n"
         "      WHERE COD_EMPR = :P_COD_EMPR\r\n        AND EMP_VARI = COD_VEFL\r\n"
         "    ) OR\r\n    (EMP_VARI = 0)\r\n  )\r\n",
         {{"P_COD_VARI", T::String}, {"P_COD_EMPR", T::Integer}, {"P_COD_EMPR", T::Integer}},
         {{"VAL_VARI", T::FixedString, 20, ""}, {"TIP_DATO", T::FixedString, 1, ""}}},
        {"QryTemporal", "DtsPTemporal", "", {}, {}},
    };
    return expected;
}

TEST(DatasetCatalogue, everyDatasetHasItsProviderTextParametersAndFields) {
    module::TDtmDiZoduv dm;
    const std::vector<db::ClientDataSet*> dataSets = dm.dataSets();
    ASSERT_EQ(dataSets.size(), catalogue().size());
    for (std::size_t i = 0; i < dataSets.size(); ++i) {
        const db::ClientDataSet& ds = *dataSets[i];
        const ExpectedDataSet& want = catalogue()[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(ds.name(), want.name);
        EXPECT_EQ(ds.providerName, want.provider);
        EXPECT_EQ(ds.commandText(), want.text);
        EXPECT_EQ(ds.mainTable, want.mainTable);
        EXPECT_EQ(ds.company, 0);
        EXPECT_FALSE(ds.auditFields);
        EXPECT_FALSE(ds.active());

        ASSERT_EQ(ds.params().count(), static_cast<int>(want.params.size()));
        for (int p = 0; p < ds.params().count(); ++p) {
            EXPECT_EQ(ds.params()[p].name(), want.params[p].name);
            EXPECT_EQ(ds.params()[p].dataType(), want.params[p].type) << want.params[p].name;
        }
        // The header and line records declare their fields with their own rules (tested there).
        if (&ds == &dm.QryDiZoduv || &ds == &dm.QryNmDdhod) continue;
        ASSERT_EQ(ds.fieldCount(), static_cast<int>(want.fields.size()));
        for (int f = 0; f < ds.fieldCount(); ++f) {
            const db::Field& field = ds.field(f);
            const ExpectedField& wantField = want.fields[f];
            EXPECT_EQ(field.name(), wantField.name);
            EXPECT_EQ(field.dataType(), wantField.type) << wantField.name;
            EXPECT_EQ(field.size(), wantField.size) << wantField.name;
            EXPECT_EQ(field.def().label, wantField.label) << wantField.name;
            EXPECT_EQ(field.kind(), db::FieldKind::Data);
        }
    }
}

// A name listed twice is one value: setting it once fills both places of the query.
TEST(DatasetCatalogue, aRepeatedParameterNameIsOneValue) {
    module::TDtmDiZoduv dm;
    dm.QryMaxNmContr.params().byName("P_COD_EMPR").setAsInteger(4);
    EXPECT_EQ(dm.QryMaxNmContr.params()[2].value().asInteger(), 4);
    EXPECT_EQ(dm.QryMaxNmContr.params().toServer().size(), 2u);
}

// Each fixed query, re-queried as the rules do (values in parameter order), runs on the
// schema and reads the fixture.
TEST_F(DataModuleTest, everyFixedQueryRunsOnTheSchema) {
    struct Run {
        db::ClientDataSet* dataSet;
        std::vector<Value> values;
        int rows;
        std::string field, text;  // one value of the first row, trimmed
    };
    const std::vector<Run> runs = {
        {&dm.QryDiZoduv, {}, 0, "", ""},
        {&dm.QryNmDdhod, {1, kTeacher, "10"}, 3, "COD_ASIG", "MAT101"},
        {&dm.QryBiEmple, {1, kTeacher}, 1, "ape_empl", "PÉREZ GÓMEZ"},
        {&dm.QryNmContr, {1, kTeacher, "10"}, 1, "FEC_VENC", "15/12/2024"},
        // Contract numbers are text: "9" is the maximum over "10".
        {&dm.QryMaxNmContr, {1, kTeacher, 1, kTeacher}, 1, "NRO_CONT", "9"},
        {&dm.QryBiCargo, {1, "DOC001"}, 1, "nom_carg", "DOCENTE DE CÁTEDRA"},
        {&dm.QryGnCcost, {1, 10}, 1, "nom_ccos", "FACULTAD DE INGENIERÍA"},
        {&dm.QryNmTnomi, {1, 1}, 1, "nom_tnom", "QUINCENAL"},
        {&dm.QryNmDcado, {1, 3}, 1, "VAL_CADO", "25000"},
        {&dm.QryNmDrdoc, {1, kTeacher, "10"}, 1, "COD_CADO", "3"},
        {&dm.QryNmDasig, {1, "MAT101"}, 1, "NOM_ASIG", "CÁLCULO DIFERENCIAL"},
        {&dm.QryNmConce, {1, 105}, 1, "nom_conc", "HORA CÁTEDRA"},
        {&dm.QrySumHorSema, {1, kTeacher, "10"}, 1, "SUMA", "7"},
        {&dm.QryMaxFecFina, {1, kTeacher, "10"}, 1, "FEC_FINA", "06/12/2024"},
        {&dm.QryMaxHorCont, {1, kTeacher, "10"}, 3, "COD_ASIG", "MAT101"},
        {&dm.QryActNmContr, {1, kTeacher, "10"}, 1, "fec_venc", "15/12/2024"},
        {&dm.QryGnEmpre, {2}, 1, "NIT_EMPR", "899123456"},
        {&dm.QryGnVexof, {"Z0000072", 1, 1}, 0, "", ""},
    };
    suite::TDtmGnLibre gnLibre;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.dataSet->name());
        ASSERT_NO_THROW(gnLibre.ReConsultar(*run.dataSet, run.values));
        EXPECT_EQ(run.dataSet->recordCount(), run.rows);
        if (!run.field.empty()) {
            EXPECT_EQ(trim(run.dataSet->fieldValue(run.field).asString()), run.text);
        }
        run.dataSet->close();
    }
}

TEST_F(DataModuleTest, theLineDeleteRunsAsACommand) {
    dm.QryDeleteNmDdhod.params()[0].setAsSmallInt(1);
    dm.QryDeleteNmDdhod.params()[1].setAsFloat(kTeacher);
    dm.QryDeleteNmDdhod.params()[2].setAsString("10");
    EXPECT_EQ(dm.QryDeleteNmDdhod.execute(), 3);
    suite::TDtmGnLibre().ReConsultar(dm.QryNmDdhod, {1, kTeacher, "10"});
    EXPECT_TRUE(dm.QryNmDdhod.isEmpty());
}

}  // namespace
}  // namespace zd::test
