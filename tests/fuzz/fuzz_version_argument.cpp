// The load's ninth argument, "client version;client date", as the host hands it: any UTF-16
// code units, through both string flavours of the entry point and the session store. The
// version is the text before the first ";", the date the text up to the second one, the rest
// is dropped; both flavours agree up to the first null unit (where a UTF-16 pointer ends).
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "module/host/bstr.h"
#include "module/host/session_arguments.h"
#include "platform/core/text.h"
#include "suite/services/session.h"

namespace {

namespace host = zd::module::host;

// What the split must give for a text: version, then (after a ";") the date up to the next
// ";" or the end.
void checkSplit(std::string_view text, const std::string& version, const std::string& date) {
    if (version.find(';') != std::string::npos || date.find(';') != std::string::npos)
        __builtin_trap();
    if (text.substr(0, version.size()) != version) __builtin_trap();
    if (text.size() == version.size()) {
        if (!date.empty()) __builtin_trap();  // no ";": no date
        return;
    }
    const std::string_view rest = text.substr(version.size());
    if (rest.substr(0, 1 + date.size()) != ";" + date) __builtin_trap();
    const std::string_view dropped = rest.substr(1 + date.size());
    if (!dropped.empty() && dropped.front() != ';') __builtin_trap();
}

// Loads the session with this ninth argument; the others are a valid session.
void store(std::u16string_view versionAndDate) {
    host::SessionArguments arguments = host::sessionFromUtf16(
        {u"", u"sqlite", u"demo.db", u"servidor", u"ADMIN", u"clave", u"1", u"p1", versionAndDate});
    host::storeSession(arguments);
    checkSplit(arguments.versionAndDate, zd::suite::gStVersionCliente, zd::suite::gStFechaCliente);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);

    // ZOpLoadDll: a BSTR, embedded null units included.
    ZdBstr bstr = host::allocBstr(units);
    store(host::bstrText(bstr));
    ZdSysFreeString(bstr);
    const std::string wideVersion = zd::suite::gStVersionCliente;
    const std::string wideDate = zd::suite::gStFechaCliente;

    // ZOpLoadDllW: a null-terminated UTF-16 text, read up to its first null unit.
    store(host::utf16Text(units.c_str()));
    const std::u16string_view untilNull(units.c_str());
    if (untilNull.size() == units.size() &&
        (zd::suite::gStVersionCliente != wideVersion || zd::suite::gStFechaCliente != wideDate))
        __builtin_trap();

    // The plain split on the UTF-8 text, as the store uses it.
    const std::string text = zd::fromUtf16(units);
    const host::ClientVersion client = host::splitVersionAndDate(text);
    checkSplit(text, client.version, client.date);
    return 0;
}
