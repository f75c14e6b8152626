/*
 * Gives the data module's auxiliary datasets their SQL, parameters and, for many of them, their
 * result fields. Nothing is fetched here: a rule fills in the parameters and opens or runs the
 * dataset later. Parameters are listed in the order the SQL uses them, with a name repeated when
 * the text repeats it, so a change to a WHERE clause must be matched in the list beside it.
 * Declared fields must likewise follow the selected columns.
 */
#include "module/data/data_module_core.h"
#include "module/data/data_module_queries.h"
#include "module/data/dataset_definition.h"
#include "module/data/field_declaration.h"

namespace zd::module {

using namespace field_types;

void defineReferenceQueries(DataModuleCore& dm) {
    // Name and document data of one employee, found by company and employee code. The employee
    // code is a Float here and in the other queries that take it, so callers bind the same type
    // throughout.
    defineDataSet(
        dm.QryBiEmple,
        {.provider = "DtsPBiEmple",
         .lines = {"select nom_empl, ape_empl, cod_inte, tip_docu", "from bi_emple",
                   "where cod_empr = :pcoempr and", "           cod_empl = :pcodempl"},
         .params = {{"pcoempr", kSmallInt}, {"pcodempl", kFloat}},
         .fields = {field("nom_empl", kFixedString, 25), field("ape_empl", kFixedString, 25),
                    field("cod_inte", kFixedString, 6), field("TIP_DOCU", kFixedString, 1)}});

    // One contract by its full key: company, employee and contract number. The labels of the two
    // dates are also read by storedContract(), which puts them in its message about missing data,
    // so rewording them changes that message too.
    defineDataSet(
        dm.QryNmContr,
        {.provider = "DtsPNmContr",
         .lines = {"select cod_carg, cod_ccos, cod_tnom, fec_ingr, fec_venc,", "tip_remu",
                   "from nm_contr ", "where cod_empr = :pcodempr and ",
                   "           cod_empl = :pcodempl and", "           nro_cont = :pnrocont"},
         .params = {{"pcodempr", kSmallInt}, {"pcodempl", kFloat}, {"pnrocont", kString}},
         .fields = {field("cod_carg", kFixedString, 6), field("cod_ccos", kSmallInt),
                    field("cod_tnom", kSmallInt),
                    field("fec_ingr", kDateTime).labelled("Fecha Ingreso Contrato"),
                    field("FEC_VENC", kDateTime).labelled("Fecha Vencimiento Contrato"),
                    field("tip_remu", kFixedString, 1)}});

    // The inner query picks the highest contract number among those whose IND_ACTI differs from
    // 'I'; the outer one reads that contract's row. A null IND_ACTI is left out as well, since
    // comparing null is not true in SQL. With no contract left, MAX yields null, the equality
    // fails and the result is empty.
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
                   .fields = {field("NRO_CONT", kFixedString, 12).labelled("Nro. Contrato"),
                              field("COD_CARG", kFixedString, 6).labelled("Cargo"),
                              field("COD_CCOS", kSmallInt).labelled("Centro de Costo"),
                              field("COD_TNOM", kSmallInt).labelled("Clase de Nómina")}});

    // The company is part of the key because the same cod_carg may stand for different names in
    // different companies.
    defineDataSet(dm.QryBiCargo,
                  {.provider = "DtsPBiCargo",
                   .lines = {"select nom_carg", "from bi_cargo", "where cod_empr = :pcodempr and",
                             "           cod_carg = :pcodcarg"},
                   .params = {{"pcodempr", kSmallInt}, {"pcodcarg", kString}},
                   .fields = {field("nom_carg", kFixedString, 40)}});

    // Both key parts are small integers here, while the name is declared 90 wide, more than the 40
    // of the nom_carg, nom_tnom and nom_conc fields.
    defineDataSet(dm.QryGnCcost,
                  {.provider = "DtsPGnCcost",
                   .lines = {"select nom_ccos", "from gn_ccost", "where cod_empr = :pcodempr and",
                             "           cod_ccos = :pcodccos"},
                   .params = {{"pcodempr", kSmallInt}, {"pcodccos", kSmallInt}},
                   .fields = {field("nom_ccos", kFixedString, 90)}});

    // Takes the cod_tnom that QryNmContr or QryMaxNmContr returns and gives its name.
    defineDataSet(dm.QryNmTnomi,
                  {.provider = "DtsPNmTnomi",
                   .lines = {"select nom_tnom", "from nm_tnomi", "where cod_empr = :pcodempr and",
                             "           cod_tnom = :pcodtnom"},
                   .params = {{"pcodempr", kSmallInt}, {"pcodtnom", kSmallInt}},
                   .fields = {field("nom_tnom", kFixedString, 40)}});

    // Returns the value VAL_CADO along with the code, so a caller can tell an existing code from
    // an empty result.
    defineDataSet(
        dm.QryNmDcado,
        {.provider = "DtsPNmDcado",
         .lines = {"SELECT COD_CADO, VAL_CADO", "FROM NM_DCADO", "WHERE COD_EMPR = :PCODEMPR AND",
                   "               COD_CADO = :PCODCADO"},
         .params = {{"PCODEMPR", kSmallInt}, {"PCODCADO", kSmallInt}},
         .fields = {field("COD_CADO", kSmallInt), field("VAL_CADO", kFloat)}});

    // Leads from a contract to its COD_CADO, the code by which QryNmDcado is then searched.
    defineDataSet(
        dm.QryNmDrdoc,
        {.provider = "DtsPNmDrdoc",
         .lines = {"SELECT COD_CADO", "FROM NM_DRDOC", "WHERE COD_EMPR = :PCODEMPR AND",
                   "              COD_EMPL = :PCODEMPL AND", "              NRO_CONT = :PNROCONT"},
         .params = {{"PCODEMPR", kSmallInt}, {"PCODEMPL", kFloat}, {"PNROCONT", kString}},
         .fields = {field("COD_CADO", kSmallInt)}});

    // The code is bound as text, unlike the numeric codes of most name queries here, so leading
    // zeros in it are kept.
    defineDataSet(dm.QryNmDasig,
                  {.provider = "DtsPNmDasig",
                   .lines = {"SELECT NOM_ASIG", "FROM NM_DASIG", "WHERE COD_EMPR = :PCODEMPR AND",
                             "               COD_ASIG = :PCODASIG"},
                   .params = {{"PCODEMPR", kSmallInt}, {"PCODASIG", kString}},
                   .fields = {field("NOM_ASIG", kFixedString, 50)}});

    // Name by company and numeric code; an unknown code gives an empty result, not a row with an
    // empty name.
    defineDataSet(dm.QryNmConce,
                  {.provider = "DtsPNmConce",
                   .lines = {"select nom_conc", "from nm_conce", "where cod_empr = :pcodempr and",
                             "           cod_conc = :pcodconc"},
                   .params = {{"pcodempr", kSmallInt}, {"pcodconc", kSmallInt}},
                   .fields = {field("nom_conc", kFixedString, 40)}});

    // An aggregate without GROUP BY returns one row even when the contract has no lines, and SUMA
    // is then null, so testing for an empty dataset does not detect that case. Lines with INT_DIUR
    // 4 and 3 and INT_NOCT 2 and 1 give 7 + 3 = 10.
    defineDataSet(
        dm.QrySumHorSema,
        {.provider = "DtsPSumHorSema",
         .lines = {"SELECT (SUM(INT_DIUR) + SUM(INT_NOCT))SUMA", "FROM NM_DDHOD",
                   "WHERE COD_EMPR = :PCODEMPR AND", "               COD_EMPL = :PCODEMPL AND",
                   "               NRO_CONT = :PNROCONT"},
         .params = {{"PCODEMPR", kSmallInt}, {"PCODEMPL", kFloat}, {"PNROCONT", kString}}});

    // The latest FEC_FINA over the contract's lines. As with the sum above, a contract without
    // lines still gives one row, holding null.
    defineDataSet(
        dm.QryMaxFecFina,
        {.provider = "DtsPMaxFecFina",
         .lines = {"SELECT MAX(FEC_FINA)FEC_FINA", "FROM NM_DDHOD", "WHERE COD_EMPR = :COD_EMPR",
                   "AND COD_EMPL = :COD_EMPL", "AND NRO_CONT = :NRO_CONT"},
         .params = {{"COD_EMPR", kSmallInt}, {"COD_EMPL", kFloat}, {"NRO_CONT", kFixedString}},
         .fields = {field("FEC_FINA", kDateTime)}});

    // One row for each distinct combination of the grouped columns, with its highest HOR_CONT: two
    // lines alike in all of them with 10 and 16 give a single row with 16. A column added to the
    // SELECT must be added to the GROUP BY too.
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

    // Finds the end date only while the contract has IND_ACTI 'A'; an empty result means no such
    // contract. This is stricter than QryMaxNmContr, which accepts any non-null state except 'I'.
    defineDataSet(
        dm.QryActNmContr,
        {.provider = "DtsPActNmContr",
         .lines = {"select fec_venc", "from nm_contr", "where cod_empr = :pcodempr and",
                   "               cod_empl = :pcodempl and",
                   "               nro_cont = :pnrocont and", "               ind_acti = 'A'"},
         .params = {{"pcodempr", kSmallInt}, {"pcodempl", kFloat}, {"pnrocont", kString}},
         .fields = {field("fec_venc", kDateTime)}});

    // A statement that returns no rows, so it is executed, not opened. It removes all lines of one
    // contract at once; without the NRO_CONT condition it would also remove those of the
    // employee's other contracts.
    defineDataSet(
        dm.QryDeleteNmDdhod,
        {.provider = "DtsPDeleteNmDdhod",
         .lines = {"DELETE NM_DDHOD", "WHERE COD_EMPR = :PCODEMPR AND",
                   "               COD_EMPL = :PCODEMPL AND",
                   "               NRO_CONT = :PNROCONT"},
         .params = {{"PCODEMPR", kSmallInt}, {"PCODEMPL", kFloat}, {"PNROCONT", kString}}});

    // Reads NIT_EMPR of a single company, whose code is the whole key.
    defineDataSet(dm.QryGnEmpre,
                  {.provider = "DtsPGnEmpre",
                   .lines = {"SELECT NIT_EMPR", "FROM GN_EMPRE", "WHERE COD_EMPR = :P_COD_EMPR"},
                   .params = {{"P_COD_EMPR", kInteger}}});

    // A row applies when PAI_VARI equals the company's PAI_EMPR or is 0, and EMP_VARI equals its
    // COD_VEFL or is 0. A row with 0 in both therefore applies whatever the company. VerVexoFlag()
    // sets the parameters and reads VAL_VARI.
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
         .fields = {field("VAL_VARI", kFixedString, 20), field("TIP_DATO", kFixedString, 1)}});

    // Has a provider but no SQL of its own: the text comes with each use. The contract retry code
    // also reaches the server through this dataset's remoteServer.
    defineDataSet(dm.QryTemporal, {.provider = "DtsPTemporal"});

    // The names by code the derived fields read: the module never changes these tables, so
    // one action (a fetch, a save, a report) reads each name once.
    for (db::ClientDataSet* names : {&dm.QryBiEmple, &dm.QryBiCargo, &dm.QryGnCcost, &dm.QryNmTnomi,
                                     &dm.QryNmDcado, &dm.QryNmDasig, &dm.QryNmConce})
        names->shareWithinAction = true;
}

}  // namespace zd::module
