/*
 * Gives the report its own header and line sets to walk, with the lines following each header.
 */
#include "module/report/report_data_sets.h"

#include "module/data/data_module_core.h"
#include "module/data/data_module_queries.h"
#include "module/data/reading_copy.h"

namespace zd::module {

ReportDataSets::ReportDataSets(DataModuleCore& dm) : dm_(dm) {
    copyForReading(dm.QryDiZoduv, headers);
    headers.packetRecords =
        dm.QryDiZoduv.packetRecords > 0 ? dm.QryDiZoduv.packetRecords : kHeaderPacketRecords;
    headers.forwardOnly = true;
    copyForReading(dm.QryNmDdhod, lines);
    lines.setCommandText(dm.gStSqlNmDdhod);  // the line query as loaded, without a search
    // Set before open(), so the first header loads its lines too. The handler holds this; a copied
    // object would still drive the original, hence no copying.
    headers.afterScroll = [this](db::DataSet& header) {
        ++reached_;
        openLinesOf(header, lines);
    };
}

void ReportDataSets::open() {
    if (dm_.QryDiZoduv.active()) headers.open();
}

}  // namespace zd::module
