/*
 * Copies a schedule by turning the current header's lines into drafts, moving to the target header
 * and saving the drafts there as one batch. The order matters: the lines and the identity of the
 * source are read while the source is still current. saveLineBatch() does the entering and
 * checking. Unless the batch is saved, the header goes back to the source.
 */
#include "module/lines/schedule_copy.h"

#include <map>
#include <set>

#include "module/data/data_module_core.h"
#include "module/lines/line_rules.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::module {
namespace {

// Set by the new line itself, or computed by the hour checks.
const std::set<std::string>& notCopied() {
    static const std::set<std::string> names = {"ACT_USUA", "ACT_HORA", "ACT_ESTA", "COD_EMPR",
                                                "COD_EMPL", "NRO_CONT", "INT_DIUR", "INT_NOCT"};
    return names;
}

// Takes the values out of the data set into drafts, so the copy no longer depends on which header
// is current or on lines added later, even when source and target are the same header.
std::vector<LineDraft> copies(db::ClientDataSet& lines, const CopyTarget& target) {
    // Values every copy takes from the target in place of its own.
    const std::map<std::string, Value> replaced = {{"PER_ACAD", Value(target.period)},
                                                   {"NUM_CICL", Value(target.cycle)},
                                                   {"FEC_INIC", Value(target.from)},
                                                   {"FEC_FINA", Value(target.to)}};
    std::vector<LineDraft> drafts;
    for (int row = 0; row < lines.recordCount(); ++row) {
        LineDraft draft;
        draft.row = row + 1;
        lines.forRow(row, [&] {
            for (int i = 0; i < lines.fieldCount(); ++i) {
                const db::Field& field = lines.field(i);
                // Only fields of kind Data are entered; other kinds are not values to type into a
                // line.
                if (field.kind() != db::FieldKind::Data || notCopied().count(field.name()))
                    continue;
                // The replacement is chosen before the null test, so a source line without a
                // period still gets the target's.
                const auto replacement = replaced.find(field.name());
                const Value value =
                    replacement == replaced.end() ? field.value() : replacement->second;
                // A null is not entered at all, which leaves the field as the new line starts it.
                if (value.isNull()) continue;
                draft.cells.push_back({field.name(), field.displayLabel(), nullptr, value});
            }
        });
        drafts.push_back(std::move(draft));
    }
    return drafts;
}

}  // namespace

std::vector<std::string> teacherContracts(DataModuleCore& dm) {
    const server::ResultSet rows = dm.QryTemporal.remoteServer->open(
        "DtsPTemporal",
        "SELECT NRO_CONT FROM NM_DHODO WHERE COD_EMPR = :PCODEMPR AND COD_EMPL = :PCODEMPL "
        "ORDER BY NRO_CONT",
        {{"PCODEMPR", DataType::SmallInt, Value(DataModuleCore::companyCode())},
         {"PCODEMPL", DataType::Float, dm.QryDiZoduv.fieldValue("COD_EMPL")}});
    std::vector<std::string> contracts;
    // Trimmed, as copySchedule() trims the contract it is given before looking for it.
    for (const std::vector<Value>& row : rows.rows) contracts.push_back(trim(row[0].asString()));
    return contracts;
}

BatchOutcome copySchedule(LineRules& dm, const CopyTarget& target) {
    db::ClientDataSet& header = dm.QryDiZoduv;
    db::ClientDataSet& lines = dm.QryNmDdhod;
    if (header.isEmpty()) throw Error("No hay un horario para copiar.");
    header.checkBrowseMode();
    if (trim(target.contract).empty() || trim(target.period).empty() || trim(target.cycle).empty())
        throw Error("Indique el contrato, el período académico y el ciclo del nuevo horario.");
    // Missing dates are refused here too. Equal dates pass, so a schedule of a single day can be
    // given.
    if (target.from.isZero() || target.to.isZero() || target.to.days < target.from.days)
        throw Error("La fecha final del nuevo horario no puede ser anterior a la inicial.");
    if (lines.isEmpty()) throw Error("El horario actual no tiene líneas para copiar.");

    // Both are kept before the header moves, because afterwards its fields are those of the
    // target.
    const Value teacher = header.fieldValue("COD_EMPL");
    const Value source = header.fieldValue("NRO_CONT");
    // Must come before locate(): the lines are those of the current header, so after the move they
    // would be the target's.
    std::vector<LineDraft> drafts = copies(lines, target);
    if (!header.locate("COD_EMPL;NRO_CONT", {teacher, Value(trim(target.contract))}))
        throw Error("El contrato " + trim(target.contract) +
                    " del docente no tiene horario en la lista actual.");
    BatchOutcome outcome;
    try {
        outcome = saveLineBatch(dm, drafts);
    } catch (...) {
        // Covers a No to the clash question as well as failures: the source becomes current again
        // and the same exception goes on to the caller.
        header.locate("COD_EMPL;NRO_CONT", {teacher, source});
        throw;
    }
    // Refused rows come back in the outcome and are not thrown, so this path has to restore the
    // source by itself.
    if (!outcome.refusals.empty()) header.locate("COD_EMPL;NRO_CONT", {teacher, source});
    return outcome;
}

}  // namespace zd::module
