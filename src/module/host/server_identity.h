#pragma once
// The fixed identity of the module's application servers. The UTF-16 constants are what the
// W identity queries hand out: they live in the library's read-only data, valid while it is
// loaded, and the host never frees them.
#include <string>

namespace zd::module::host {

// The remote data-module server (also the settings of the main form's connection).
inline constexpr const char* serverGuid = "{A0DC9B96-E1E2-4983-8918-FA19F2B60E0F}";
inline constexpr const char* serverName = "ZDiZoduv.ZDiZoduvDmr";
// The alternative application server of the managed kind.
inline constexpr const char16_t serverGuidNet[] = u"{8571F8B5-C0CE-4C2B-8B3B-A0132286B89E}";
inline constexpr const char16_t serverNameNet[] = u"ZDiZoduvBD.ZDiZoduv";
inline constexpr const char16_t publicKeyToken[] = u"5b7d19e2a4c6f803";

// Load step 4: sets gStServerGUID, gStServerName, gStServerGUIDNet, gStServerNameNet and
// gStPublicKeyToken to the values above, whatever they held.
void setServerIdentity();

}  // namespace zd::module::host
