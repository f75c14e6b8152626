// The host's wide texts: a BSTR made from any code units reads back the same units.
#include <cstdint>
#include <cstring>
#include <string>

#include "module/host/bstr.h"
#include "platform/core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
    ZdBstr bstr = zd::module::host::allocBstr(units);
    if (bstr == nullptr && !units.empty()) __builtin_trap();
    if (zd::module::host::bstrText(bstr) != units) __builtin_trap();
    if (ZdSysStringLen(bstr) != units.size()) __builtin_trap();
    (void)zd::fromUtf16(zd::module::host::utf16Text(bstr));
    ZdSysFreeString(bstr);
    return 0;
}
