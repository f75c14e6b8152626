#pragma once
// The fixed definitions of the data module's datasets (provider, text, parameters, declared
// fields), applied once by the data module's constructor.
#include <cstddef>

namespace zd::module {

class DataModuleCore;

// The header `QryDiZoduv` and the lines `QryNmDdhod`: provider, text and parameters; their
// fields are declared by the header and line rules. The header set fetches
// kHeaderPacketRecords headers at open (more than a screen shows), the rest as reached.
inline constexpr std::size_t kHeaderPacketRecords = 100;
void defineRecordQueries(DataModuleCore& dm);
// The seventeen auxiliary datasets with fixed texts, and `QryTemporal` (provider only).
void defineReferenceQueries(DataModuleCore& dm);

}  // namespace zd::module
