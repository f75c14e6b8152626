// The schedule header's defaults, derived values and what follows when another header
// becomes current.
#include "module/data/data_module_queries.h"
#include "module/header/header_rules.h"
#include "platform/core/text.h"
#include "suite/services/gn_arbol.h"

namespace zd::module {

// Fills what can be known before a teacher is chosen. Teacher, contract, post, cost centre and
// payroll class stay unset: the teacher's check copies the last four from the contract it finds.
void HeaderRules::QryDiZoduvNewRecord(db::DataSet& header) {
    header.setFieldValue("COD_EMPR", companyCode());
    header.setFieldValue("ACT_USUA", CodiUsua());
    header.setFieldValue("ACT_HORA", DateTime::now());
    header.setFieldValue("FEC_REIN", DateTime::today());  // its check sets PER_ACAD
    header.setFieldValue("IND_ACTI", "A");
    header.setFieldValue("ACT_ESTA", "A");
    header.setFieldValue("LIQ_NOVE", "S");

    // Category 0 is proposed just when the company has such a row, because the check on COD_CADO
    // refuses a category it cannot find and would make the new record fail.
    QryTemporal.close();
    QryTemporal.sql().clear();
    QryTemporal.sql().add("SELECT COUNT(*) FROM NM_DCADO");
    QryTemporal.sql().add("WHERE COD_EMPR = " + std::to_string(companyCode()));
    QryTemporal.sql().add("  AND COD_CADO = 0");
    QryTemporal.open();
    if (QryTemporal.field(0).asInteger() > 0) header.setFieldValue("COD_CADO", 0);

    // The lines and the tree still belong to the header that was current before.
    QryNmDdhod.close();
    clearLevelTree();
}

// Each name or total is computed only when due (its inputs changed, or the row is read for
// the first time); the others keep their values.
void HeaderRules::QryDiZoduvCalcFields(db::DataSet& header) {
    const auto company = companyCode();
    const Value teacher = header.fieldValue("COD_EMPL");
    const auto due = [&](const char* field) { return header.calculationDue(field); };
    // Serves the names found by company and one code. The due test comes first so that a name
    // already worked out costs no query.
    auto copyWhenFound = [&](db::ClientDataSet& query, const char* codeField, const char* column,
                             const char* target) {
        if (!due(target)) return;
        const Value code = header.fieldValue(codeField);
        if (code.isEmpty()) return;
        reConsultar(query, {company, code});
        if (!query.isEmpty()) header.setFieldValue(target, query.fieldValue(column));
    };

    if (!teacher.isEmpty()) {
        // One query supplies all three values, so it runs when at least one is due and then writes
        // the three together.
        if (due("DtfNmbDocente") || due("DtfApeDocente") || due("DtfCodInte")) {
            reConsultar(QryBiEmple, {company, teacher});
            if (!QryBiEmple.isEmpty()) {
                header.setFieldValue("DtfNmbDocente", QryBiEmple.fieldValue("nom_empl"));
                header.setFieldValue("DtfApeDocente", QryBiEmple.fieldValue("ape_empl"));
                header.setFieldValue("DtfCodInte", QryBiEmple.fieldValue("cod_inte"));
            }
        }
        copyWhenFound(QryBiCargo, "COD_CARG", "nom_carg", "DtfNmbCargo");
        copyWhenFound(QryGnCcost, "COD_CCOS", "nom_ccos", "DtfNmbCCosto");
        copyWhenFound(QryNmTnomi, "COD_TNOM", "nom_tnom", "DtfNmbClaseNomina");
        const Value category = header.fieldValue("COD_CADO");
        if (due("DtfValCate") && !category.isEmpty()) {
            reConsultar(QryNmDcado, {company, category});
            if (!QryNmDcado.isEmpty())
                header.setFieldValue("DtfValCate", QryNmDcado.fieldByName("VAL_CADO").asFloat());
        }
    }

    // The values go into the SQL text as they are, so callers pass numbers as digits and texts
    // through sqlQuoted. A name that is not found comes back null, which empties the target field.
    auto nameOf = [&](const char* column, const char* table, std::vector<std::string> keys,
                      std::vector<std::string> values) {
        const Value name = ConsultarNombre(column, table, keys, values);
        return name.isNull() ? Value() : Value(name.asString());
    };
    const std::string centre = header.fieldByName("COD_CENT").asString();
    const std::string area = header.fieldByName("COD_AREA").asString();
    const std::string department = header.fieldByName("COD_DPTO").asString();
    // The category's name, shown beside its code as every other code's.
    if (due("DtfNmbCategoria")) {
        const Value category = header.fieldValue("COD_CADO");
        header.setFieldValue("DtfNmbCategoria",
                             category.isEmpty() ? Value()
                                                : nameOf("NOM_CADO", "NM_DCADO", {"COD_CADO"},
                                                         {std::to_string(category.asInteger())}));
    }
    if (due("DtfNomCent"))
        header.setFieldValue(
            "DtfNomCent", centre.empty()
                              ? Value()
                              : nameOf("NOM_CENT", "NM_CENDO", {"COD_CENT"}, {sqlQuoted(centre)}));
    if (due("DtfNomArea"))
        header.setFieldValue("DtfNomArea", area.empty() ? Value()
                                                        : nameOf("NOM_AREA", "NM_AREDO",
                                                                 {"COD_AREA"}, {sqlQuoted(area)}));
    // A department is identified by area and code together; with either one blank the name is
    // emptied without a query.
    if (due("DtfNomDepartamento"))
        header.setFieldValue("DtfNomDepartamento",
                             department.empty() || area.empty()
                                 ? Value()
                                 : nameOf("NOM_DPTO", "NM_DPTDO", {"COD_AREA", "COD_DPTO"},
                                          {sqlQuoted(area), sqlQuoted(department)}));

    // Taken outside the due test because the paid hours below read this field even when it is not
    // recalculated.
    db::Field& contracted = header.fieldByName("DtfTotHcon");
    const Value contract = header.fieldValue("NRO_CONT");
    if (due("DtfTotHcon")) {
        // Starting from null lets a header without teacher or contract show no total instead of 0.
        contracted.clear();
        if (!teacher.isEmpty() && !contract.isEmpty()) {
            // The setting decides how lines count. Take one group with two lines of 10 hours and
            // another with a line of 6: the grouped way gives 10 + 6 = 16, the plain sum gives 26.
            if (gStValEan == "S") {
                // Sum of the largest contracted hours of each group of lines; a group whose
                // lines all lack HOR_CONT counts as 0.
                QryMaxHorCont.close();
                QryMaxHorCont.params().byName("P_COD_EMPR").setAsInteger(company);
                QryMaxHorCont.params().byName("P_COD_EMPL").setAsFloat(teacher.asFloat());
                QryMaxHorCont.params().byName("P_NRO_CONT").setAsString(contract.asString());
                QryMaxHorCont.open();
                for (QryMaxHorCont.first(); !QryMaxHorCont.eof(); QryMaxHorCont.next())
                    contracted.setValue(contracted.asFloat() +
                                        QryMaxHorCont.fieldByName("HOR_CONT").asFloat());
            } else {
                const Value total =
                    ConsultarValor("SUM(HOR_CONT)", "NM_DDHOD", {"COD_EMPL", "NRO_CONT"},
                                   {sqlNumber(teacher.asFloat()), sqlQuoted(contract.asString())});
                contracted.setValue(total.asFloat());
            }
        }
    }

    // Must stay after the contracted hours, which it subtracts from: 40 contracted and a balance
    // of 4.5 give 35.5. If either is null the result is null too.
    if (!due("DtfTotHpag")) return;
    const Value balance = header.fieldValue("HOR_SALD");
    if (contracted.isNull() || balance.isNull())
        header.fieldByName("DtfTotHpag").clear();
    else
        header.setFieldValue("DtfTotHpag", contracted.asFloat() - balance.asFloat());
}

// Brings the contract data, the lines and the tree into step with the header that has just become
// current.
void HeaderRules::QryDiZoduvAfterScroll(db::DataSet& header) {
    const auto company = companyCode();
    const Value teacher = header.fieldValue("COD_EMPL");
    const Value contract = header.fieldValue("NRO_CONT");
    reConsultar(QryNmContr, {company, teacher, contract});

    // The base text goes back before the lines are opened, so a text set for the previous header
    // does not carry over. openLinesOf then finds its three parameters by name, which this text
    // has to declare.
    QryNmDdhod.setCommandText(gStSqlNmDdhod);
    // The query-by-example is attached and initialised while the new lines are not yet open;
    // without one, the lines open all the same.
    if (form.ZbeNmDdhod) {
        form.ZbeNmDdhod->SetDataset(&QryNmDdhod);
        form.ZbeNmDdhod->Tag = 1;
        form.ZbeNmDdhod->Inicializar(true);
    }
    openLinesOf(header, QryNmDdhod);

    // Positioning the tree needs both the connection and the control, so a link lacking either
    // skips this step and never asks for the tree service, which throws when absent.
    if (form.DCOMCnction && form.VirtualStringTree1)
        treeService().UbicarNodo(
            *form.DCOMCnction, *form.VirtualStringTree1, static_cast<std::int16_t>(company),
            static_cast<int>(header.fieldByName("COD_ARBO").asInteger()),
            form.VirtualStringTree1DblClick,
            static_cast<std::int32_t>(header.fieldByName("RMT_NIVE").asInteger()),
            header.fieldByName("IDE_ARBO").asString());
}

}  // namespace zd::module
