#include "module/data/data_module_queries.h"
#include "module/data/dataset_definition.h"
#include "module/data/dtm_di_zoduv.h"

namespace zd::module {

namespace {

constexpr DataType kSmallInt = DataType::SmallInt;
constexpr DataType kInteger = DataType::Integer;
constexpr DataType kFloat = DataType::Float;
constexpr DataType kString = DataType::String;
constexpr DataType kFixedString = DataType::FixedString;
constexpr DataType kDateTime = DataType::DateTime;

}  // namespace

void defineReferenceQueries(TDtmDiZoduv& dm) {
    defineDataSet(dm.QryBiEmple,
                  {.provider = "DtsPBiEmple",
                   .lines = {"select nom_empl, ape_empl, cod_inte, tip_docu", "from bi_emple",
                             "where cod_empr = :pcoempr and", "           cod_empl = :pcodempl"},
                   .params = {{"pcoempr", kSmallInt}, {"pcodempl", kFloat}},
                   .fields = {fixedTextField("nom_empl", 25), fixedTextField("ape_empl", 25),
                              fixedTextField("cod_inte", 6), fixedTextField("TIP_DOCU", 1)}});

    defineDataSet(
        dm.QryNmContr,
        {.provider = "DtsPNmContr",
         .lines = {"select cod_carg, cod_ccos, cod_tnom, fec_ingr, fec_venc,", "tip_remu",
                   "from nm_contr ", "where cod_empr = :pcodempr and ",
                   "           cod_empl = :pcodempl and", "           nro_cont = :pnrocont"},
         .params = {{"pcodempr", kSmallInt}, {"pcodempl", kFloat}, {"pnrocont", kString}},
         .fields = {fixedTextField("cod_carg", 6), typedField("cod_ccos", kSmallInt),
                    typedField("cod_tnom", kSmallInt),
                    typedField("fec_ingr", kDateTime, "Fecha Ingreso Contrato"),
                    typedField("FEC_VENC", kDateTime, "Fecha Vencimiento Contrato"),
                    fixedTextField("tip_remu", 1)}});

    defineDataSet(dm.QryMaxNmContr,
                  {.provider = "DtsPMaxNmContr",
                   .lines = {"SELECT NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM", "FROM NM_CONTR",
                             "WHERE COD_EMPR = :P_COD_EMPR", "  AND COD_EMPL = :P_COD_EMPL",
                             "  AND NRO_CONT = (", "    SELECT MAX(NRO_CONT)", "    FROM NM_CONTR",
                             "    WHERE COD_EMPR = :P_COD_EMPR", "      AND COD_EMPL = :P_COD_EMPL",
                             "      AND IND_ACTI <> 'I'", "  )"},
                   .params = {{"P_COD_EMPR", kInteger},
                              {"P_COD_EMPL", kFloat},
                              {"P_COD_EMPR", kInteger},
                              {"P_COD_EMPL", kFloat}},
                   .fields = {fixedTextField("NRO_CONT", 12, "Nro. Contrato"),
                              fixedTextField("COD_CARG", 6, "Cargo"),
                              typedField("COD_CCOS", kSmallInt, "Centro de Costo"),
                              typedField("COD_TNOM", kSmallInt, "Clase de Nómina")}});

    defineDataSet(dm.QryBiCargo,
                  {.provider = "DtsPBiCargo",
                   .lines = {"select nom_carg", "from bi_cargo", "where cod_empr = :pcodempr and",
                             "           cod_carg = :pcodcarg"},
                   .params = {{"pcodempr", kSmallInt}, {"pcodcarg", kString}},
                   .fields = {fixedTextField("nom_carg", 40)}});

    defineDataSet(dm.QryGnCcost,
                  {.provider = "DtsPGnCcost",
                   .lines = {"select nom_ccos", "from gn_ccost", "where cod_empr = :pcodempr and",
                             "           cod_ccos = :pcodccos"},
                   .params = {{"pcodempr", kSmallInt}, {"pcodccos", kSmallInt}},
                   .fields = {fixedTextField("nom_ccos", 90)}});

    defineDataSet(dm.QryNmTnomi,
                  {.provider = "DtsPNmTnomi",
                   .lines = {"select nom_tnom", "from nm_tnomi", "where cod_empr = :pcodempr and",
                             "           cod_tnom = :pcodtnom"},
                   .params = {{"pcodempr", kSmallInt}, {"pcodtnom", kSmallInt}},
                   .fields = {fixedTextField("nom_tnom", 40)}});

    defineDataSet(
        dm.QryNmDcado,
        {.provider = "DtsPNmDcado",
         .lines = {"SELECT COD_CADO, VAL_CADO", "FROM NM_DCADO", "WHERE COD_EMPR = :PCODEMPR AND",
                   "               COD_CADO = :PCODCADO"},
         .params = {{"PCODEMPR", kSmallInt}, {"PCODCADO", kSmallInt}},
         .fields = {typedField("COD_CADO", kSmallInt), typedField("VAL_CADO", kFloat)}});

    defineDataSet(
        dm.QryNmDrdoc,
        {.provider = "DtsPNmDrdoc",
         .lines = {"SELECT COD_CADO", "FROM NM_DRDOC", "WHERE COD_EMPR = :PCODEMPR AND",
                   "              COD_EMPL = :PCODEMPL AND", "              NRO_CONT = :PNROCONT"},
         .params = {{"PCODEMPR", kSmallInt}, {"PCODEMPL", kFloat}, {"PNROCONT", kString}},
         .fields = {typedField("COD_CADO", kSmallInt)}});

    defineDataSet(dm.QryNmDasig,
                  {.provider = "DtsPNmDasig",
                   .lines = {"SELECT NOM_ASIG", "FROM NM_DASIG", "WHERE COD_EMPR = :PCODEMPR AND",
                             "               COD_ASIG = :PCODASIG"},
                   .params = {{"PCODEMPR", kSmallInt}, {"PCODASIG", kString}},
                   .fields = {fixedTextField("NOM_ASIG", 50)}});

    defineDataSet(dm.QryNmConce,
                  {.provider = "DtsPNmConce",
                   .lines = {"select nom_conc", "from nm_conce", "where cod_empr = :pcodempr and",
                             "           cod_conc = :pcodconc"},
                   .params = {{"pcodempr", kSmallInt}, {"pcodconc", kSmallInt}},
                   .fields = {fixedTextField("nom_conc", 40)}});

    defineDataSet(
        dm.QrySumHorSema,
        {.provider = "DtsPSumHorSema",
         .lines = {"SELECT (SUM(INT_DIUR) + SUM(INT_NOCT))SUMA", "FROM NM_DDHOD",
                   "WHERE COD_EMPR = :PCODEMPR AND", "               COD_EMPL = :PCODEMPL AND",
                   "               NRO_CONT = :PNROCONT"},
         .params = {{"PCODEMPR", kSmallInt}, {"PCODEMPL", kFloat}, {"PNROCONT", kString}}});

    defineDataSet(
        dm.QryMaxFecFina,
        {.provider = "DtsPMaxFecFina",
         .lines = {"SELECT MAX(FEC_FINA)FEC_FINA", "FROM NM_DDHOD", "WHERE COD_EMPR = :COD_EMPR",
                   "AND COD_EMPL = :COD_EMPL", "AND NRO_CONT = :NRO_CONT"},
         .params = {{"COD_EMPR", kSmallInt}, {"COD_EMPL", kFloat}, {"NRO_CONT", kFixedString}},
         .fields = {typedField("FEC_FINA", kDateTime)}});

    defineDataSet(
        dm.QryMaxHorCont,
        {.provider = "DtsPMaxHorCont",
         .lines = {"SELECT COD_EMPR, COD_EMPL, COD_ASIG, COD_GRUP, COD_CCOS, COD_SUBG, "
                   "NUM_CICL, NOM_JORN, MAX(HOR_CONT) AS HOR_CONT",
                   "FROM NM_DDHOD", "WHERE COD_EMPR = :P_COD_EMPR", "  AND COD_EMPL = :P_COD_EMPL",
                   "  AND NRO_CONT = :P_NRO_CONT",
                   "GROUP BY COD_EMPR, COD_EMPL, COD_ASIG, COD_GRUP, COD_CCOS, "
                   "COD_SUBG, NUM_CICL, NOM_JORN",
                   " "},
         .params = {{"P_COD_EMPR", kInteger}, {"P_COD_EMPL", kFloat}, {"P_NRO_CONT", kString}}});

    defineDataSet(
        dm.QryActNmContr,
        {.provider = "DtsPActNmContr",
         .lines = {"select fec_venc", "from nm_contr", "where cod_empr = :pcodempr and",
                   "               cod_empl = :pcodempl and",
                   "               nro_cont = :pnrocont and", "               ind_acti = 'A'"},
         .params = {{"pcodempr", kSmallInt}, {"pcodempl", kFloat}, {"pnrocont", kString}},
         .fields = {typedField("fec_venc", kDateTime)}});

    defineDataSet(
        dm.QryDeleteNmDdhod,
        {.provider = "DtsPDeleteNmDdhod",
         .lines = {"DELETE NM_DDHOD", "WHERE COD_EMPR = :PCODEMPR AND",
                   "               COD_EMPL = :PCODEMPL AND",
                   "               NRO_CONT = :PNROCONT"},
         .params = {{"PCODEMPR", kSmallInt}, {"PCODEMPL", kFloat}, {"PNROCONT", kString}}});

    defineDataSet(dm.QryGnEmpre,
                  {.provider = "DtsPGnEmpre",
                   .lines = {"SELECT NIT_EMPR", "FROM GN_EMPRE", "WHERE COD_EMPR = :P_COD_EMPR"},
                   .params = {{"P_COD_EMPR", kInteger}}});

    defineDataSet(
        dm.QryGnVexof,
        {.provider = "DtsPGnVexof",
         .lines = {"SELECT VAL_VARI, TIP_DATO", "FROM GN_VEXOF", "WHERE (COD_VARI = :P_COD_VARI)",
                   "  AND (PAI_VARI = (", "      SELECT PAI_EMPR FROM GN_EMPRE",
                   "      WHERE COD_EMPR = :P_COD_EMPR", "    ) OR PAI_VARI = 0)", "  AND (",
                   "    EXISTS (", "      SELECT DISTINCT 1 FROM GN_EMPRE",
                   "      WHERE COD_EMPR = :P_COD_EMPR", "        AND EMP_VARI = COD_VEFL",
                   "    ) OR", "    (EMP_VARI = 0)", "  )"},
         .params = {{"P_COD_VARI", kString}, {"P_COD_EMPR", kInteger}, {"P_COD_EMPR", kInteger}},
         .fields = {fixedTextField("VAL_VARI", 20), fixedTextField("TIP_DATO", 1)}});

    defineDataSet(dm.QryTemporal, {.provider = "DtsPTemporal"});
}

}  // namespace zd::module
