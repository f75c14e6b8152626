#include "module/data/data_module_core.h"
#include "module/data/data_module_queries.h"
#include "module/data/dataset_definition.h"

namespace zd::module {

void defineRecordQueries(DataModuleCore& dm) {
    defineDataSet(
        dm.QryDiZoduv,
        {.provider = "DtsPDiZoduv", .lines = {"SELECT * FROM NM_DHODO"}, .mainTable = "NM_DHODO"});
    // A company may hold a great many headers: the first screen is fetched at open, the rest
    // as the user scrolls or a rule walks or searches them.
    dm.QryDiZoduv.packetRecords = kHeaderPacketRecords;

    defineDataSet(dm.QryNmDdhod,
                  {.provider = "DtsPNmDdhod",
                   .lines = {"SELECT *", "FROM NM_DDHOD", "WHERE COD_EMPR = :COD_EMPR",
                             "AND COD_EMPL = :COD_EMPL", "AND NRO_CONT = :NRO_CONT"},
                   .params = {{"COD_EMPR", DataType::SmallInt},
                              {"COD_EMPL", DataType::Float},
                              {"NRO_CONT", DataType::FixedString}}});
}

void openLinesOf(const db::DataSet& header, db::ClientDataSet& lines) {
    lines.close();
    lines.params().byName("COD_EMPR").setAsSmallInt(DataModuleCore::companyCode());
    lines.params().byName("COD_EMPL").setAsFloat(header.fieldValue("COD_EMPL").asFloat());
    lines.params().byName("NRO_CONT").setAsString(header.fieldValue("NRO_CONT").asString());
    lines.open();
}

}  // namespace zd::module
