/*
 * Walks the current company's stored lines on a local copy of the line set, so the callback never
 * runs on the data module's own set. The copy takes that set's setup, then its own statement,
 * company parameter and packet settings before it opens.
 */
#include "module/lines/company_lines.h"

#include "module/data/data_module_core.h"
#include "module/data/reading_copy.h"
#include "module/lines/batch_references.h"

namespace zd::module {
namespace {

// Rows a packet holds: a few statements for a company of tens of thousands of lines.
constexpr std::size_t kPacketRecords = 5000;

constexpr const char* kCompanyLines[] = {
    "SELECT L.*",
    "FROM NM_DDHOD L",
    "WHERE L.COD_EMPR = :COD_EMPR",
    "AND EXISTS (SELECT 1 FROM NM_DHODO H",
    "            WHERE H.COD_EMPR = L.COD_EMPR AND H.COD_EMPL = L.COD_EMPL",
    "              AND H.NRO_CONT = L.NRO_CONT)",
    "ORDER BY L.COD_EMPL, L.NRO_CONT, L.COD_ASIG, L.NUM_CICL, L.COD_GRUP, L.COD_SUBG,",
    "         L.FEC_INIC, L.FEC_FINA, L.DIA_SEMA",
};

}  // namespace

void forEachCompanyLine(DataModuleCore& dm, const std::function<void(db::DataSet& lines)>& line) {
    // Declared before the copy, so it outlives it: name lookups made while the callback reads a
    // line are answered from the held rows. No line is added, so no clock reading is needed.
    const BatchReferences references(dm, BatchReferences::Clock::NotNeeded);
    db::ClientDataSet lines("QryNmDdhod");
    copyForReading(dm.QryNmDdhod, lines);
    lines.setIndexFieldNames("");  // the query orders them
    lines.sql().clear();
    for (const char* text : kCompanyLines) lines.sql().add(text);
    lines.params().clear();
    lines.params().add("COD_EMPR", DataType::SmallInt).setValue(DataModuleCore::companyCode());
    lines.packetRecords = kPacketRecords;
    lines.forwardOnly = true;
    lines.open();
    // The callback gets the same set each time, moved one row on; what it needs later it must copy
    // out.
    for (; !lines.eof(); lines.next()) line(lines);
}

}  // namespace zd::module
