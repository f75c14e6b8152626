// What saving, deleting or cancelling a schedule line does outside it: the header's weekly
// hours and base salary follow the contract's total of intensities, and the contract's
// expiry date follows the latest last date of its lines.
//
// The line's own change and the header's totals reach the database together or not at all:
// one write transaction begins before the line is sent (BeforePost, BeforeDelete; for a
// cancel, when the totals begin) and ends right after the totals. When it rolls back, the
// client follows: the header returns to what it was before, and the line set takes the
// change back, so the user's values stay as typed. After the commit, and outside any
// transaction, come in this order: the contract update of the header's saves (queued on
// afterCommit while the transaction was open, sent once), the expiry-date question (no lock
// is held while the user thinks; the contract's new date and the header's "Fecha
// Vencimiento" move in a transaction of their own, after whose commit the header's contract
// goes out with the new date) and the header refresh. A failed contract update stops none of them:
// its error is raised at the end. These are checked where they must hold (assertion.h).
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "module/lines/line_rules.h"
#include "module/lines/weekly_pay.h"
#include "platform/connection/transaction_scope.h"
#include "platform/core/assertion.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "suite/services/dialogs.h"

namespace zd::module {
namespace {

// Moves the expiry date of the contract row QryActNmContr holds. The row was read before
// the question, which may stay open a long time: under one server transaction the contract
// must still be active, and the row's update (checked against its date as read) must still
// find it unchanged; otherwise nothing is changed and the error is raised. Runs inside the
// caller's transaction.
void moveContractExpiry(DataModuleCore& dm, const Value& latest) {
    db::ClientDataSet& check = dm.QryTemporal;
    check.close();
    check.sql().clear();
    check.sql().add("SELECT IND_ACTI FROM NM_CONTR");
    check.sql().add("WHERE COD_EMPR = " + std::to_string(DataModuleCore::companyCode()));
    check.sql().add("  AND COD_EMPL = " +
                    sqlNumber(dm.QryDiZoduv.fieldByName("COD_EMPL").asFloat()));
    check.sql().add("  AND NRO_CONT = " +
                    sqlQuoted(dm.QryDiZoduv.fieldByName("NRO_CONT").asString()));
    check.sql().add("  AND IND_ACTI = 'A'");
    check.open();
    const bool stillActive = !check.isEmpty();
    check.close();
    if (!stillActive)
        throw Error(
            "El contrato fue modificado por otro usuario desde que se consultó y ya no está "
            "activo: su fecha de vencimiento no se cambió.");
    dm.QryActNmContr.edit();
    dm.QryActNmContr.setFieldValue("fec_venc", latest);
    dm.QryActNmContr.post();
}

// A browsed header whose row holds `value` in `name`, on screen and as stored (`stored`, read
// under the row's lock), is not saved again: a save that changes nothing would still run the
// header's checks (cancelling a line of a header the academic system finds incomplete would
// raise that header's error and leave it in edit) and send its contract once more.
bool headerHolds(const db::DataSet& header, const char* name, double value, const Value& stored) {
    const db::Field& field = header.fieldByName(name);
    return !header.isEditing() && !field.isNull() && field.asFloat() == value && !stored.isNull() &&
           stored.asFloat() == value;
}

// Whether the header's row as the server now holds it (inside the line's transaction) carries
// the total of its contract's lines as the server sums them, and the base salary of that
// total: what the totals of a line save must leave. With no lines the row holds 0 and $0
// when the save zeroes them, and is left as it was otherwise.
bool storedTotalsFollowLines(DataModuleCore& dm, bool zeroWhenNoLines) {
    const db::ClientDataSet& header = dm.QryDiZoduv;
    const server::ResultSet stored = dm.QryTemporal.remoteServer->open(
        dm.QryTemporal.providerName,
        "SELECT H.HOR_SEMA, H.SUE_BASI,"
        " (SELECT SUM(L.INT_DIUR) + SUM(L.INT_NOCT) FROM NM_DDHOD L"
        "   WHERE L.COD_EMPR = H.COD_EMPR AND L.COD_EMPL = H.COD_EMPL"
        "     AND L.NRO_CONT = H.NRO_CONT) AS SUMA"
        " FROM NM_DHODO H"
        " WHERE H.COD_EMPR = :PCODEMPR AND H.COD_EMPL = :PCODEMPL AND H.NRO_CONT = :PNROCONT",
        {{"PCODEMPR", DataType::SmallInt, DataModuleCore::companyCode()},
         {"PCODEMPL", DataType::Float, header.fieldValue("COD_EMPL")},
         {"PNROCONT", DataType::FixedString, header.fieldValue("NRO_CONT")}});
    if (stored.rows.size() != 1) return false;
    const std::vector<Value>& row = stored.rows.front();
    const Value& hours = row[0];
    const Value& salary = row[1];
    const Value& total = row[2];
    const auto sameAmount = [](const Value& amount, double expected) {
        return !amount.isNull() && std::abs(amount.asFloat() - expected) < 0.005;
    };
    if (total.isNull())
        return !zeroWhenNoLines ||
               (!hours.isNull() && hours.asInteger() == 0 && sameAmount(salary, 0.0));
    const double categoryValue = header.fieldByName("DtfValCate").asFloat();
    return !hours.isNull() && hours.asInteger() == total.asInteger() &&
           sameAmount(salary, baseSalary(categoryValue, total.asFloat()));
}

}  // namespace

void LineRules::requeryContract(db::ClientDataSet& query) {
    reConsultar(query, {companyCode(), QryDiZoduv.fieldValue("COD_EMPL"),
                        QryDiZoduv.fieldValue("NRO_CONT")});
}

void LineRules::QryNmDdhodAfterEdit(db::DataSet& line) {
    line.setFieldValue("ACT_USUA", CodiUsua());
    line.setFieldValue("ACT_HORA", serverDateTime());
    line.setFieldValue("ACT_ESTA", "M");
}

void LineRules::ActualizarSueldoBasico() {
    const double categoryValue = QryDiZoduv.fieldByName("DtfValCate").asFloat();
    const double weeklyHours = QrySumHorSema.fieldByName("SUMA").asFloat();
    const double salary = baseSalary(categoryValue, weeklyHours);
    if (headerHolds(QryDiZoduv, "SUE_BASI", salary, storedHeader_.salary)) return;
    QryDiZoduv.edit();
    QryDiZoduv.setFieldValue("SUE_BASI", salary);
    QryDiZoduv.post();
}

void LineRules::beginLineTransaction() {
    if (lineTransaction_) endLineTransaction(false);  // left by an interrupted operation
    server::Connection& server = *QryNmDdhod.remoteServer;
    if (server.inTransaction()) return;  // the caller's transaction holds everything
    server.beginTransaction();
    lineTransaction_ = true;
}

void LineRules::endLineTransaction(bool commit) {
    if (!std::exchange(lineTransaction_, false)) return;
    server::Connection& server = *QryNmDdhod.remoteServer;
    if (commit) {
        server.commit();
        return;
    }
    afterCommit.drop();  // the header's saves are undone: nothing of them is sent
    try {
        if (server.inTransaction()) server.rollback();
    } catch (const Error&) {
        // A failed rollback leaves the backend to undo the transaction itself; the error
        // being raised is the one to show.
    }
}

void LineRules::totalsWithLine(db::DataSet& line, bool zeroWhenNoLines) {
    if (!lineTransaction_) beginLineTransaction();  // a cancel has sent nothing yet
    const bool ours = lineTransaction_;
    const server::Connection& server = *QryNmDdhod.remoteServer;
    ZD_CHECK(server.inTransaction(),
             "el cambio de la línea y los totales del horario van en una sola transacción");
    const auto headerBefore = QryDiZoduv.checkpoint();
    try {
        updateWeeklyHours(zeroWhenNoLines);
        ZD_ASSERT(storedTotalsFollowLines(*this, zeroWhenNoLines),
                  "tras guardar una línea, las horas semanales y el sueldo básico del horario "
                  "guardado corresponden a sus líneas");
        endLineTransaction(true);
        ZD_CHECK(!ours || !server.inTransaction(),
                 "la transacción de la línea termina justo después de los totales");
    } catch (...) {
        lineTransaction_ = ours;
        endLineTransaction(false);
        if (ours) {
            // Nothing of the save is stored: the header shows what is, the line what was typed.
            QryDiZoduv.returnTo(*headerBefore);
            line.takeBack();
        }
        throw;
    }
}

// Holds the header's row until the transaction ends, so that two workstations changing
// lines of one contract total them one after the other, and reads its totals as stored.
// (The embedded backend's write transaction already serialises writers; the text is for
// backends that lock rows.)
void LineRules::lockHeaderRow() {
    const server::ResultSet row = QryTemporal.remoteServer->open(
        QryTemporal.providerName,
        "SELECT HOR_SEMA, SUE_BASI FROM NM_DHODO"
        " WHERE COD_EMPR = :PCODEMPR AND COD_EMPL = :PCODEMPL AND NRO_CONT = :PNROCONT"
        " FOR UPDATE",
        {{"PCODEMPR", DataType::SmallInt, companyCode()},
         {"PCODEMPL", DataType::Float, QryDiZoduv.fieldValue("COD_EMPL")},
         {"PNROCONT", DataType::FixedString, QryDiZoduv.fieldValue("NRO_CONT")}});
    storedHeader_ = {};
    if (row.rows.size() == 1) storedHeader_ = {row.rows.front()[0], row.rows.front()[1]};
}

void LineRules::updateWeeklyHours(bool zeroWhenNoLines) {
    lockHeaderRow();
    requeryContract(QrySumHorSema);
    // The contracted hours add up the lines: they follow the line just changed.
    QryDiZoduv.recalculate("DtfTotHcon");
    const Value total = QrySumHorSema.fieldValue("SUMA");
    if (total.isNull()) {
        if (!zeroWhenNoLines) return;
        if (headerHolds(QryDiZoduv, "HOR_SEMA", 0, storedHeader_.weeklyHours) &&
            headerHolds(QryDiZoduv, "SUE_BASI", 0, storedHeader_.salary))
            return;
        QryDiZoduv.edit();
        QryDiZoduv.setFieldValue("HOR_SEMA", 0);
        QryDiZoduv.setFieldValue("SUE_BASI", 0.0);
        QryDiZoduv.post();
        return;
    }
    const auto hours = static_cast<double>(total.asInteger());
    if (!headerHolds(QryDiZoduv, "HOR_SEMA", hours, storedHeader_.weeklyHours)) {
        QryDiZoduv.edit();
        QryDiZoduv.setFieldValue("HOR_SEMA", total.asInteger());
        QryDiZoduv.post();
    }
    ActualizarSueldoBasico();
}

Value LineRules::expiryToMove(const Value& latest) {
    if (latest.isNull()) return {};
    requeryContract(QryActNmContr);  // the contract's row, only while it is active
    if (QryActNmContr.isEmpty()) return {};
    const Value expiry = QryActNmContr.fieldValue("fec_venc");
    if (expiry.isNull() || expiry.asDateTime() == latest.asDateTime()) return {};
    return expiry;
}

bool LineRules::confirmExpiryMove(const Value& expiry, const Value& latest) {
    return suite::dialogs().confirm(
        "Esta operacion cambia la fecha de vencimiento del contrato de " +
        dateToText(expiry.asDateTime()) + " a " + dateToText(latest.asDateTime()) +
        " . Desea cambiarla ?");
}

void LineRules::followLatestLastDate(bool askFirst) {
    requeryContract(QryMaxFecFina);
    const Value latest = QryMaxFecFina.fieldValue("FEC_FINA");
    const Value expiry = expiryToMove(latest);
    if (expiry.isNull()) return;
    ZD_CHECK(!askFirst || !QryNmDdhod.remoteServer->inTransaction(),
             "la pregunta por la fecha de vencimiento se hace sin una transacción abierta");
    if (askFirst && !confirmExpiryMove(expiry, latest)) return;
    moveExpiry(latest);
}

// The contract's expiry date and the header's "Fecha Vencimiento" move together, in the
// caller's transaction or in one of their own; the header's save sends its contract (with
// the new date) after that commit.
void LineRules::moveExpiry(const Value& latest) {
    server::TransactionScope transaction(*QryActNmContr.remoteServer,
                                         server::TransactionScope::IfOpen::Join);
    const bool ours = transaction.owned();
    const auto headerBefore = QryDiZoduv.checkpoint();
    try {
        moveContractExpiry(*this, latest);
        headerFollowsExpiry(latest);
        transaction.commit();
    } catch (...) {
        if (ours) {
            afterCommit.drop();
            QryDiZoduv.returnTo(*headerBefore);
        }
        throw;
    }
    if (!ours) return;  // the caller's transaction: the caller sends after its commit
    if (std::optional<Error> failure = afterCommit.run()) throw *failure;
}

// The header's "Fecha Vencimiento" shows the contract's expiry date: after the contract's
// moved, the header takes it too, through its own save. An expiry before the header's
// re-entry date, which the header's own check refuses, leaves the header as it is.
void LineRules::headerFollowsExpiry(const Value& latest) {
    requeryContract(QryNmContr);
    const Value reentry = QryDiZoduv.fieldValue("FEC_REIN");
    if (QryDiZoduv.fieldValue("FEC_VENC") == latest || reentry.isNull() ||
        reentry.asDateTime() > latest.asDateTime())
        return;
    QryDiZoduv.edit();
    QryDiZoduv.setFieldValue("FEC_VENC", latest);
    QryDiZoduv.post();
}

Value LineRules::askBatchExpiry(const Value& batchLatest) {
    requeryContract(QryMaxFecFina);
    Value latest = QryMaxFecFina.fieldValue("FEC_FINA");
    if (!batchLatest.isNull() &&
        (latest.isNull() || batchLatest.asDateTime().days > latest.asDateTime().days))
        latest = batchLatest;
    const Value expiry = expiryToMove(latest);
    if (expiry.isNull() || !confirmExpiryMove(expiry, latest)) return {};
    return latest;
}

void LineRules::batchTotals(const Value& agreed) {
    updateWeeklyHours(false);
    if (agreed.isNull()) return;
    // The date agreed to, if it is still the latest (another workstation may have changed
    // the contract's lines while the clerk was asked); the move is checked as a typed
    // line's is, inside the batch's transaction.
    requeryContract(QryMaxFecFina);
    const Value latest = QryMaxFecFina.fieldValue("FEC_FINA");
    if (latest.isNull() || !(latest.asDateTime() == agreed.asDateTime())) return;
    moveExpiry(latest);
}

bool LineRules::refreshHeaderSet() {
    if (gStValEan != "S") return false;
    // Re-read the header set and come back to the same header (by its key).
    const std::vector<Value> key = {QryDiZoduv.fieldValue("COD_EMPR"),
                                    QryDiZoduv.fieldValue("COD_EMPL"),
                                    QryDiZoduv.fieldValue("NRO_CONT")};
    QryDiZoduv.close();
    QryDiZoduv.open();
    QryDiZoduv.locate("COD_EMPR;COD_EMPL;NRO_CONT", key);
    return true;
}

void LineRules::afterLineCommit(const std::function<void()>& steps) {
    // Inside a transaction of the caller (a batch) the caller sends once it has committed.
    std::optional<Error> failure;
    if (!QryNmDdhod.remoteServer->inTransaction()) failure = afterCommit.run();
    try {
        steps();
    } catch (const Abort&) {
        if (failure) throw *failure;
        throw;
    } catch (const Error& e) {
        if (failure) throw *joinedErrors(e, failure);
        throw;
    }
    if (failure) throw *failure;
}

void LineRules::QryNmDdhodAfterPost(db::DataSet& line) {
    totalsWithLine(line, false);
    afterLineCommit([&] {
        followLatestLastDate(true);
        refreshHeaderSet();
    });
}

void LineRules::QryNmDdhodAfterDelete(db::DataSet& line) {
    totalsWithLine(line, true);
    afterLineCommit([&] { followLatestLastDate(false); });
}

}  // namespace zd::module
