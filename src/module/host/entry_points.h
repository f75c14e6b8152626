#pragma once
// What the exported entry points do, as C++ functions that never throw: every failure is
// shown through suite::dialogs().error (standard error without a screen) and the function
// returns 0 or nothing. The exported C functions (exports.cpp) only convert their texts and
// call these.
#include <array>
#include <cstdint>
#include <string_view>

#include "module/host/session_arguments.h"

namespace zd::module::host {

class ModuleObjects;

// The module's objects of this process. Never destroyed: a host that exits without
// unloading leaves them to the end of the process (deleting windows after the host's
// application object is gone would not be safe).
ModuleObjects& moduleObjects();

// Load: a QApplication (created when the process has none), the Qt boxes when there is a
// screen, the session (steps 1–5), the six objects, the user's modify permission
// (gpStPerMod); returns the main form's window handle. A load while objects of an earlier
// one still exist is refused (the session is left untouched).
std::int32_t loadModule(const SessionArguments& arguments) noexcept;
// The same from the nine UTF-16 texts of the entry points (converted inside, so that not
// even a conversion failure leaves the call).
std::int32_t loadModuleFromTexts(const std::array<std::u16string_view, 9>& texts) noexcept;
void unloadModule() noexcept;

void resizeHeight(std::int32_t height) noexcept;
void resizeModule(std::int32_t width, std::int32_t height) noexcept;
void resizeModuleFromTexts(std::u16string_view width, std::u16string_view height) noexcept;

// A signed decimal text (blanks around allowed) as a 32-bit integer; otherwise the Spanish
// conversion error "'<text>' no es un valor entero válido.".
std::int32_t textToInt32(std::u16string_view text);

// Replaces the host's BSTR variable by a new BSTR of `text`, freeing what it held.
void assignBstr(char16_t** variable, std::u16string_view text) noexcept;
// Stores the constant's address in the host's variable.
void assignConstant(const char16_t** variable, const char16_t* constant) noexcept;

}  // namespace zd::module::host
