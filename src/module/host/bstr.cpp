/*
 * Allocates, measures and frees length-prefixed UTF-16 strings in single malloc blocks. The
 * pointer handed out lies just past the prefix, and freeing or measuring steps back to it, so
 * those functions accept only null or pointers with that layout. Both other allocators end in
 * ZdSysAllocStringLen, which fixes the layout.
 */
#include "module/host/bstr.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t prefixSize = sizeof(std::uint32_t);

std::uint32_t* prefixOf(const char16_t* bstr) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(const_cast<char16_t*>(bstr)) -
                                            prefixSize);
}

}  // namespace

extern "C" ZdBstr ZdSysAllocStringLen(const char16_t* text, std::uint32_t length) {
    // Works out to 2147483644 units: their 4294967288 bytes plus prefix and terminator still fit
    // in 32 bits.
    constexpr std::uint32_t maxUnits =
        (std::numeric_limits<std::uint32_t>::max() - prefixSize) / sizeof(char16_t) - 1;
    if (length > maxUnits) return nullptr;
    const std::size_t bytes = std::size_t{length} * sizeof(char16_t);
    // For "AB" the block has 4 + 4 + 2 = 10 bytes and the prefix holds 4, which ZdSysStringLen
    // halves to 2.
    void* block = std::malloc(prefixSize + bytes + sizeof(char16_t));
    if (!block) return nullptr;
    auto byteLength = static_cast<std::uint32_t>(bytes);
    std::memcpy(block, &byteLength, prefixSize);
    auto* units = reinterpret_cast<char16_t*>(static_cast<char*>(block) + prefixSize);
    if (text)
        std::memcpy(units, text, bytes);
    else
        std::memset(units, 0, bytes);
    units[length] = u'\0';
    return units;
}

extern "C" ZdBstr ZdSysAllocString(const char16_t* text) {
    if (!text) return nullptr;
    const std::u16string_view view(text);
    // Checked before the cast, which would wrap a larger size to a small length.
    if (view.size() > std::numeric_limits<std::uint32_t>::max()) return nullptr;
    return ZdSysAllocStringLen(text, static_cast<std::uint32_t>(view.size()));
}

extern "C" void ZdSysFreeString(ZdBstr bstr) {
    if (bstr) std::free(prefixOf(bstr));
}

extern "C" std::uint32_t ZdSysStringLen(const char16_t* bstr) {
    if (!bstr) return 0;
    std::uint32_t byteLength = 0;
    std::memcpy(&byteLength, prefixOf(bstr), prefixSize);
    return byteLength / sizeof(char16_t);
}

namespace zd::module::host {

std::u16string_view bstrText(const char16_t* bstr) {
    if (!bstr) return {};
    return {bstr, ZdSysStringLen(bstr)};
}

std::u16string_view utf16Text(const char16_t* text) {
    if (!text) return {};
    return text;
}

// An empty view, even one without data, gives an allocated BSTR of length 0, not null.
ZdBstr allocBstr(std::u16string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) return nullptr;
    return ZdSysAllocStringLen(text.data(), static_cast<std::uint32_t>(text.size()));
}

}  // namespace zd::module::host
