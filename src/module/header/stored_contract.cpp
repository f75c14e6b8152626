/*
 * Reads one contract from the database in a single query, refuses it when its schedule header or a
 * required value is missing, and fills a TDocente from the row. The module's datasets lend only
 * their connection and display labels, so the current record does not matter. In a queued update,
 * an Error thrown here reaches runContractUpdate through its message callback and becomes a failed
 * attempt.
 */
#include "module/header/stored_contract.h"

#include "module/header/header_rules.h"
#include "module/sync/contract_message.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::module {

StoredContract storedContract(HeaderRules& dm, double teacher, const std::string& contract) {
    // The left join keeps a header that has no payroll contract: its dates come back null and are
    // reported below as missing, not as a contract without a schedule.
    const server::ResultSet rows = dm.QryTemporal.remoteServer->open(
        "DtsPTemporal",
        "SELECT H.COD_EMPL, H.NRO_CONT, H.IND_ACTI, H.COD_CENT, H.COD_AREA, H.COD_DPTO,\n"
        "       H.COD_CADO, C.TIP_REMU, C.FEC_INGR, C.FEC_VENC\n"
        "FROM NM_DHODO H LEFT JOIN NM_CONTR C ON C.COD_EMPR = H.COD_EMPR AND\n"
        "     C.COD_EMPL = H.COD_EMPL AND C.NRO_CONT = H.NRO_CONT\n"
        "WHERE H.COD_EMPR = :PCODEMPR AND H.COD_EMPL = :PCODEMPL AND H.NRO_CONT = :PNROCONT",
        {{"PCODEMPR", DataType::SmallInt, Value(HeaderRules::companyCode())},
         {"PCODEMPL", DataType::Float, Value(teacher)},
         {"PNROCONT", DataType::FixedString, Value(trim(contract))}});
    if (rows.rows.empty())
        throw Error("El contrato " + trim(contract) + " del docente " + sqlNumber(teacher) +
                    " no tiene horario.");
    const std::vector<Value>& row = rows.rows.front();
    auto missingText = [](const Value& v) { return v.isNull() || trim(v.asString()).empty(); };

    std::vector<std::string> missing;
    const char* headerColumns[] = {"COD_EMPL", "NRO_CONT", "IND_ACTI", "COD_CENT",
                                   "COD_AREA", "COD_DPTO", "COD_CADO"};
    // row and headerColumns follow the SELECT's order, so a column inserted there shifts every
    // index used below.
    for (int i = 0; i < 7; ++i)
        if (missingText(row[i]))
            missing.push_back(dm.QryDiZoduv.fieldByName(headerColumns[i]).displayLabel());
    if (row[8].isNull()) missing.push_back(dm.QryNmContr.fieldByName("fec_ingr").displayLabel());
    if (row[9].isNull()) missing.push_back(dm.QryNmContr.fieldByName("FEC_VENC").displayLabel());
    if (!missing.empty())
        throw Error("La información de " + joinCommaText(missing) +
                    " es requerida para la Sincronización de Docentes.");

    StoredContract stored;
    TDocente& d = stored.docente;
    d.COD_EMPL = row[0].asFloat();
    d.NRO_CONT = row[1].asString();
    d.IND_ACTI = row[2].asString();
    d.COD_CENT = row[3].asString();
    d.COD_AREA = row[4].asString();
    d.COD_DPTO = row[5].asString();
    d.COD_CADO = static_cast<std::int16_t>(row[6].asInteger());
    // The trailing space matches what QryDiZoduvBeforePost captures; sentUpdates compares messages
    // from both paths, and a difference would make an unchanged contract look changed.
    d.TIP_REMU = row[7].asString() + " ";
    d.FEC_INIC = row[8].asDateTime();
    d.FEC_FINA = row[9].asDateTime();
    return stored;
}

// Uses the captured values, where ArmarXmlContrato reads QryDiZoduv's current record.
std::string StoredContract::message() const {
    return contractUpdateMessage(docente, docente.COD_CADO, docente.NRO_CONT);
}

}  // namespace zd::module
