#include "module/lines/header_batches.h"

#include "module/data/data_module_core.h"
#include "platform/connection/transaction_scope.h"
#include "platform/core/error.h"

namespace zd::module {
namespace {

constexpr const char* kHeaderKey = "COD_EMPR;COD_EMPL;NRO_CONT";

std::vector<Value> currentKey(const db::DataSet& header) {
    return {header.fieldValue("COD_EMPR"), header.fieldValue("COD_EMPL"),
            header.fieldValue("NRO_CONT")};
}

// Makes the header of `key` current (its lines are then open); false when the set lacks it.
bool reach(db::ClientDataSet& header, const std::vector<Value>& key) {
    return header.locate(kHeaderKey, key);
}

}  // namespace

BatchOutcome saveHeaderBatches(DataModuleCore& dm, const std::vector<HeaderDrafts>& headers) {
    db::ClientDataSet& header = dm.QryDiZoduv;
    db::ClientDataSet& lines = dm.QryNmDdhod;
    if (header.state() != db::DataSetState::Browse || header.isEmpty())
        throw Error("Guarde o cancele el horario antes de agregarle líneas.");
    if (!lines.active() || lines.state() != db::DataSetState::Browse)
        throw Error("Guarde o cancele la línea en edición antes de agregar otras.");
    const std::vector<Value> original = currentKey(header);
    const auto backToOriginal = [&] {
        reach(header, original);
        lines.close();
        lines.open();
    };

    BatchOutcome outcome;
    const db::DataSetEvent effects = lines.afterPost;
    try {
        server::TransactionScope transaction(*lines.remoteServer);
        for (const HeaderDrafts& batch : headers) {
            if (!reach(header, batch.key)) {
                for (const LineDraft& draft : batch.drafts)
                    outcome.refusals.push_back(
                        {draft.row, {}, "El horario de la fila no está entre los consultados."});
                continue;
            }
            std::vector<LineRefusal> refused = enterLineDrafts(dm, batch.drafts);
            outcome.refusals.insert(outcome.refusals.end(), refused.begin(), refused.end());
        }
        if (outcome.refusals.empty()) transaction.commit();
    } catch (...) {
        backToOriginal();
        throw;
    }
    if (!outcome.refusals.empty()) {  // the scope rolled every line back
        backToOriginal();
        return outcome;
    }
    // The lines are stored; what follows is what follows each header's own batch.
    for (const HeaderDrafts& batch : headers) {
        outcome.saved += static_cast<int>(batch.drafts.size());
        if (batch.drafts.empty() || !effects) continue;
        reach(header, batch.key);
        effects(lines);
    }
    backToOriginal();
    return outcome;
}

}  // namespace zd::module
