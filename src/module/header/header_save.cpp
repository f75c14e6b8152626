// What happens when a schedule header enters editing, is saved, cancelled, closed or
// deleted.
#include "module/data/base_salary.h"
#include "module/header/header_rules.h"
#include "platform/connection/transaction_scope.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::module {

bool HeaderRules::CampoVacio(const db::Field& field) {
    if (field.isNull()) return true;
    return isTextType(field.dataType()) && field.asString().empty();
}

void HeaderRules::QryDiZoduvAfterEdit(db::DataSet& header) {
    header.setFieldValue("ACT_USUA", CodiUsua());
    header.setFieldValue("ACT_HORA", DateTime::now());
    header.setFieldValue("ACT_ESTA", "M");
}

void HeaderRules::QryDiZoduvAfterInsert(db::DataSet&) {
    if (form.recordViewVisible && form.focusTeacherBox && form.recordViewVisible())
        form.focusTeacherBox();
}

// A stored header whose category changed: its salary follows the new category, from the
// weekly hours it holds, in the same update (no line has to change first). Without weekly
// hours the salary is left alone, as a line save leaves it.
void HeaderRules::salaryFollowsCategory(db::DataSet& header) {
    if (header.state() != db::DataSetState::Edit) return;
    if (header.fieldValue("COD_CADO") == header.storedValue(header.recNo() - 1, "COD_CADO")) return;
    const db::Field& hours = header.fieldByName("HOR_SEMA");
    if (hours.isNull()) return;
    const db::Field& value = header.fieldByName("DtfValCate");
    header.setFieldValue("SUE_BASI",
                         baseSalary(value.isNull() ? 0.0 : value.asFloat(), hours.asFloat()));
}

void HeaderRules::QryDiZoduvBeforePost(db::DataSet& header) {
    salaryFollowsCategory(header);
    gBoExisteWSDocentes = LeerWSDocentes(gStUrlu, gStServ, gStPeur);
    if (!gBoExisteWSDocentes) return;

    std::vector<std::string> missing;
    for (const char* name :
         {"COD_EMPL", "NRO_CONT", "IND_ACTI", "COD_CENT", "COD_AREA", "COD_DPTO", "COD_CADO"}) {
        const db::Field& field = header.fieldByName(name);
        if (CampoVacio(field)) missing.push_back(field.displayLabel());
    }
    // The payroll contract as last re-queried for this header; without a row both dates
    // are missing.
    const bool contractRead = QryNmContr.active() && !QryNmContr.isEmpty();
    for (const char* name : {"fec_ingr", "FEC_VENC"}) {
        const db::Field& field = QryNmContr.fieldByName(name);
        if (!contractRead || CampoVacio(field)) missing.push_back(field.displayLabel());
    }
    if (!missing.empty())
        throw Error("La información de " + joinCommaText(missing) +
                    " es requerida para la Sincronización de Docentes.");

    gEsDocente.COD_EMPL = header.fieldByName("COD_EMPL").asFloat();
    gEsDocente.NRO_CONT = header.fieldByName("NRO_CONT").asString();
    gEsDocente.IND_ACTI = header.fieldByName("IND_ACTI").asString();
    gEsDocente.COD_CENT = header.fieldByName("COD_CENT").asString();
    gEsDocente.COD_AREA = header.fieldByName("COD_AREA").asString();
    gEsDocente.COD_DPTO = header.fieldByName("COD_DPTO").asString();
    gEsDocente.COD_CADO = static_cast<std::int16_t>(header.fieldByName("COD_CADO").asInteger());
    gEsDocente.TIP_REMU = QryNmContr.fieldByName("tip_remu").asString() + " ";
    gEsDocente.FEC_INIC = QryNmContr.fieldByName("fec_ingr").asDateTime();
    gEsDocente.FEC_FINA = QryNmContr.fieldByName("FEC_VENC").asDateTime();
}

// A plain save is stored, then sent; a save inside another operation's transaction (the line
// rules write the header's totals in the line's) sends once that transaction has committed.
void HeaderRules::QryDiZoduvAfterPost(db::DataSet&) {
    if (!QryNmDdhod.active()) QryNmDdhod.open();
    if (!gBoExisteWSDocentes) return;
    if (QryDiZoduv.remoteServer->inTransaction())
        queueContractUpdate();
    else
        sendContractUpdateOnce();
}

void HeaderRules::QryDiZoduvAfterCancel(db::DataSet&) {
    QryNmDdhod.close();
    QryNmDdhod.open();
    clearLevelTree();
}

void HeaderRules::QryDiZoduvAfterClose(db::DataSet&) {
    QryNmDdhod.close();
}

void HeaderRules::QryDiZoduvAfterOpen(db::DataSet&) {}

// The header's lines and the header go in one server transaction, both or neither: the
// lines' statement runs here, the framework's removal of the header follows inside the same
// transaction, QryDiZoduvAfterDelete commits and QryDiZoduvDeleteError rolls back when the
// removal is refused. A transaction still open here (only an interrupted delete leaves one)
// refuses the delete with the server's message instead of mixing two deletes.
void HeaderRules::QryDiZoduvBeforeDelete(db::DataSet& header) {
    server::TransactionScope transaction(*QryDeleteNmDdhod.remoteServer);
    QryDeleteNmDdhod.params().byName("PCODEMPR").setAsSmallInt(companyCode());
    QryDeleteNmDdhod.params()
        .byName("PCODEMPL")
        .setAsFloat(header.fieldByName("COD_EMPL").asFloat());
    QryDeleteNmDdhod.params()
        .byName("PNROCONT")
        .setAsString(header.fieldByName("NRO_CONT").asString());
    QryDeleteNmDdhod.execute();
    transaction.release();  // QryDiZoduvAfterDelete commits it, QryDiZoduvDeleteError rolls back
}

void HeaderRules::QryDiZoduvAfterDelete(db::DataSet& header) {
    server::Connection& server = *QryDeleteNmDdhod.remoteServer;
    if (!server.inTransaction()) return;
    // A refused commit rolls back: the delete is never left half-open, and the header and its
    // lines, still stored, show again.
    server::TransactionScope transaction(server, server::TransactionScope::IfOpen::Adopt);
    try {
        transaction.commit();
    } catch (...) {
        afterCommit.drop();
        header.takeBack();
        throw;
    }
    // Nothing of a delete waits for its commit today; whatever would, goes now.
    if (const std::optional<Error> failure = afterCommit.run()) throw *failure;
}

void HeaderRules::QryDiZoduvDeleteError(db::DataSet&) {
    server::Connection& server = *QryDeleteNmDdhod.remoteServer;
    if (server.inTransaction()) server.rollback();
    afterCommit.drop();
}

}  // namespace zd::module
