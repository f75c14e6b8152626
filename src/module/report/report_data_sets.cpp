#include "module/report/report_data_sets.h"

#include "module/data/data_module_core.h"
#include "module/data/data_module_queries.h"

namespace zd::module {
namespace {

// Reads what `source` reads: same server, text, parameters, order and fields. Only what a
// read needs is copied: the fields' text handlers and the calculation, no check or save.
void copyForReading(const db::ClientDataSet& source, db::ClientDataSet& copy) {
    copy.providerName = source.providerName;
    copy.remoteServer = source.remoteServer;
    copy.company = source.company;
    copy.setCommandText(source.commandText());
    for (int i = 0; i < source.params().count(); ++i) {
        const db::Param& param = source.params()[i];
        copy.params().add(param.name(), param.dataType()).setValue(param.value());
    }
    copy.setIndexFieldNames(source.indexFieldNames());
    for (int i = 0; i < source.fieldCount(); ++i) {
        const db::Field& field = source.field(i);
        copy.addField(field.def()).onGetText = field.onGetText;
    }
    copy.onCalcFields = source.onCalcFields;
}

}  // namespace

ReportDataSets::ReportDataSets(DataModuleCore& dm) : dm_(dm) {
    copyForReading(dm.QryDiZoduv, headers);
    headers.packetRecords =
        dm.QryDiZoduv.packetRecords > 0 ? dm.QryDiZoduv.packetRecords : kHeaderPacketRecords;
    headers.forwardOnly = true;
    copyForReading(dm.QryNmDdhod, lines);
    lines.setCommandText(dm.gStSqlNmDdhod);  // the line query as loaded, without a search
    headers.afterScroll = [this](db::DataSet& header) {
        ++reached_;
        openLinesOf(header, lines);
    };
}

void ReportDataSets::open() {
    if (dm_.QryDiZoduv.active()) headers.open();
}

}  // namespace zd::module
