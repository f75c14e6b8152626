// The plug-in's exported entry points (contract in plugin_api.h). Each converts its texts
// and hands over to entry_points.h, which never throws.
#include "module/host/bstr.h"
#include "module/host/entry_points.h"
#include "module/host/plugin_api.h"
#include "module/host/server_identity.h"

namespace host = zd::module::host;

extern "C" {

// Gives the host C-linkage functions that turn its pointers into string views and pass them on.
// The load and text functions come in two forms: the plain names use length-prefixed BSTRs, while
// those ending in W use null-terminated text or constant pointers. A load returns the main form's
// window handle, or 0 after a failure. The views refer to the host's own buffers, which must stay
// valid during the call.
ZD_EXPORT std::int32_t ZOpLoadDll(const char16_t* reserved, const char16_t* protocol,
                                  const char16_t* alias, const char16_t* server,
                                  const char16_t* user, const char16_t* password,
                                  const char16_t* company, const char16_t* parameterLine,
                                  const char16_t* versionAndDate) {
    using host::bstrText;
    return host::loadModuleFromTexts(
        {bstrText(reserved), bstrText(protocol), bstrText(alias), bstrText(server), bstrText(user),
         bstrText(password), bstrText(company), bstrText(parameterLine), bstrText(versionAndDate)});
}

// Each text ends at its first null unit and needs no length prefix. A plain null-terminated
// pointer belongs here, not in ZOpLoadDll, which reads the length from the bytes before the text.
ZD_EXPORT std::int32_t ZOpLoadDllW(const char16_t* reserved, const char16_t* protocol,
                                   const char16_t* alias, const char16_t* server,
                                   const char16_t* user, const char16_t* password,
                                   const char16_t* company, const char16_t* parameterLine,
                                   const char16_t* versionAndDate) {
    using host::utf16Text;
    return host::loadModuleFromTexts({utf16Text(reserved), utf16Text(protocol), utf16Text(alias),
                                      utf16Text(server), utf16Text(user), utf16Text(password),
                                      utf16Text(company), utf16Text(parameterLine),
                                      utf16Text(versionAndDate)});
}

// Must run before another load, which is refused while any object exists.
ZD_EXPORT void ZOpUnLoadDll() {
    host::unloadModule();
}

// The host's variable must start as null or a BSTR from this library, because its old value is
// freed. The host owns the new one and releases it with ZdSysFreeString.
ZD_EXPORT void getServerGuidNet(char16_t** value) {
    host::assignBstr(value, host::serverGuidNet);
}
ZD_EXPORT void getServerNameNet(char16_t** value) {
    host::assignBstr(value, host::serverNameNet);
}
ZD_EXPORT void getServerPublicT(char16_t** value) {
    host::assignBstr(value, host::publicKeyToken);
}

// Nothing is allocated here: the host receives the address of the module's own constant and must
// not free it.
ZD_EXPORT void getServerGuidNetW(const char16_t** value) {
    host::assignConstant(value, host::serverGuidNet);
}
ZD_EXPORT void getServerNameNetW(const char16_t** value) {
    host::assignConstant(value, host::serverNameNet);
}
ZD_EXPORT void getServerPublicTW(const char16_t** value) {
    host::assignConstant(value, host::publicKeyToken);
}

ZD_EXPORT void CambiarAltura(std::int32_t height) {
    host::resizeHeight(height);
}
ZD_EXPORT void CambiarTamano(std::int32_t width, std::int32_t height) {
    host::resizeModule(width, height);
}
// Takes the sizes as decimal text. With "800" and "abc" the error is shown and the form keeps its
// size.
ZD_EXPORT void CambiarTamanoW(const char16_t* width, const char16_t* height) {
    host::resizeModuleFromTexts(host::utf16Text(width), host::utf16Text(height));
}
}
