// The host's parameter line: items and the filter condition.
#include <cstdint>
#include <string_view>

#include "module/host/parameter_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const zd::module::host::ParameterLine parsed = zd::module::host::parseParameterLine(line);
    std::size_t total = parsed.filter.size();
    for (int i = 0; i < parsed.params.count(); ++i) total += parsed.params[i].size();
    if (total > line.size()) __builtin_trap();  // items are cut from the line, never grown
    return 0;
}
