#pragma once
// The plug-in's C interface: the twelve entry points a host resolves by name (plain C
// linkage, default visibility), and the BSTR functions of host/bstr.h, exported too.
//
// BSTR parameters are length-prefixed UTF-16 texts (host/bstr.h) that the module only
// reads; UTF-16 pointers are null-terminated, a null pointer counting as empty. The
// nine session texts come in this order: reserved, protocol, connection alias, server,
// user, password, company, parameter line, "client version;client date".
//
// Calling order: load once, any number of resizes, unload once before the library is
// released; the identity queries may come at any time. On the host's user-interface
// thread, one call at a time. No exception leaves an entry point: a failure is shown as the
// suite shows errors (the error box; standard error without a screen) and the call returns
// 0 or nothing.
#include <cstdint>

#include "module/host/bstr.h"  // ZdSysAllocString, ZdSysFreeString

#define ZD_EXPORT __attribute__((visibility("default")))

extern "C" {

// Loads the module; the main form's native window handle (32 bits), or 0 on failure.
ZD_EXPORT std::int32_t ZOpLoadDll(const char16_t* reserved, const char16_t* protocol,
                                  const char16_t* alias, const char16_t* server,
                                  const char16_t* user, const char16_t* password,
                                  const char16_t* company, const char16_t* parameterLine,
                                  const char16_t* versionAndDate);
ZD_EXPORT std::int32_t ZOpLoadDllW(const char16_t* reserved, const char16_t* protocol,
                                   const char16_t* alias, const char16_t* server,
                                   const char16_t* user, const char16_t* password,
                                   const char16_t* company, const char16_t* parameterLine,
                                   const char16_t* versionAndDate);
// Frees what the load made; a second call does nothing.
ZD_EXPORT void ZOpUnLoadDll();

// Assign a new BSTR to the host's variable, freeing what it held (a null variable pointer is
// ignored). The host frees the result with ZdSysFreeString.
ZD_EXPORT void getServerGuidNet(char16_t** value);
ZD_EXPORT void getServerNameNet(char16_t** value);
ZD_EXPORT void getServerPublicT(char16_t** value);
// Store a pointer to a constant text, valid while the library is loaded; never freed.
ZD_EXPORT void getServerGuidNetW(const char16_t** value);
ZD_EXPORT void getServerNameNetW(const char16_t** value);
ZD_EXPORT void getServerPublicTW(const char16_t** value);

// Resize the main form (pixels); nothing when no main form is loaded.
ZD_EXPORT void CambiarAltura(std::int32_t height);
ZD_EXPORT void CambiarTamano(std::int32_t width, std::int32_t height);
// The same with signed decimal texts; a text that is no 32-bit integer is a conversion error
// and nothing is resized.
ZD_EXPORT void CambiarTamanoW(const char16_t* width, const char16_t* height);
}
