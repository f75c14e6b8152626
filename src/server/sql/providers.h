#pragma once
// The providers the application server accepts. A provider is the name a client dataset
// sends its texts and changes to; every provider runs the text it is given on the one
// database, so the registry is the list of names the module and the suite's stand-ins use.
#include <string>
#include <string_view>
#include <vector>

namespace zd::server {

// Every accepted name, in registry order.
const std::vector<std::string>& providerNames();

// Exact (case-sensitive) membership, as provider names are identifiers of the server.
bool isKnownProvider(std::string_view name);

// Throws zd::Error "El proveedor '<name>' no existe en el servidor de aplicaciones".
void requireProvider(std::string_view name);

}  // namespace zd::server
