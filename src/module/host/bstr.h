#pragma once
// The wide text of the host's component object model: a length-prefixed UTF-16 string.
//
// Layout: a 32-bit unsigned byte length (code units × 2, the terminator not counted), the
// code units, then a null code unit. A BSTR points at the first code unit, so it also reads
// as a null-terminated UTF-16 text. A null BSTR is the empty text.
//
// The allocation functions are exported by the library so that a host allocates and frees
// with the same functions the module uses. Allocation failure (or a length that does not fit
// the prefix) yields null.
#include <cstdint>
#include <string>
#include <string_view>

extern "C" {
using ZdBstr = char16_t*;

// A new BSTR with the null-terminated text (null text → null BSTR). The caller frees it.
__attribute__((visibility("default"))) ZdBstr ZdSysAllocString(const char16_t* text);
// A new BSTR with `length` code units copied from `text` (null text → that many zero units).
__attribute__((visibility("default"))) ZdBstr ZdSysAllocStringLen(const char16_t* text,
                                                                  std::uint32_t length);
// Frees a BSTR made by the functions above; null is ignored.
__attribute__((visibility("default"))) void ZdSysFreeString(ZdBstr bstr);
// Code units of a BSTR (0 for null).
__attribute__((visibility("default"))) std::uint32_t ZdSysStringLen(const char16_t* bstr);
}

namespace zd::module::host {

// The code units of a BSTR (may hold embedded nulls; empty for null).
std::u16string_view bstrText(const char16_t* bstr);
// The text of a null-terminated UTF-16 pointer (empty for null).
std::u16string_view utf16Text(const char16_t* text);
// A new BSTR holding `text`; the caller frees it with ZdSysFreeString.
ZdBstr allocBstr(std::u16string_view text);

}  // namespace zd::module::host
