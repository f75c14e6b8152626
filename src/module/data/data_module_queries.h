#pragma once
// The fixed definitions of the data module's datasets (provider, text, parameters, declared
// fields), applied once by the data module's constructor, and the one way the line query is
// opened on a header.
#include <cstddef>

namespace zd::db {
class ClientDataSet;
class DataSet;
}  // namespace zd::db

namespace zd::module {

class DataModuleCore;

// The header `QryDiZoduv` and the lines `QryNmDdhod`: provider, text and parameters; their
// fields are declared by the header and line rules. The header set fetches
// kHeaderPacketRecords headers at open (more than a screen shows), the rest as reached.
inline constexpr std::size_t kHeaderPacketRecords = 100;
void defineRecordQueries(DataModuleCore& dm);
// Reopens `lines` (QryNmDdhod, or a copy of it) on the lines of header's current row: the
// current company's, the teacher's and the contract's. The header's AfterScroll does it for
// QryNmDdhod, the report for its copies.
void openLinesOf(const db::DataSet& header, db::ClientDataSet& lines);
// The seventeen auxiliary datasets with fixed texts, and `QryTemporal` (provider only).
void defineReferenceQueries(DataModuleCore& dm);

}  // namespace zd::module
