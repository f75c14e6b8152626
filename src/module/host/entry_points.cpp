/*
 * Lets a host load, resize and unload the module without an exception ever crossing the boundary:
 * these calls run inside guarded, which shows the error and returns a fallback, 0 for a load.
 * Loading prepares the application and dialogs, stores the session, creates the objects and
 * returns their window handle. Later calls act on the same process-wide ModuleObjects.
 */
#include "module/host/entry_points.h"

#include <exception>
#include <limits>

#include "module/host/bstr.h"
#include "module/host/module_objects.h"
#include "module/host/program_look.h"
#include "module/host/qt_application.h"
#include "module/host/screen_dialogs.h"
#include "module/host/user_permission.h"
#include "module/ui/frm_di_zoduv.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/widgets/file_dialogs.h"
#include "suite/services/dialogs.h"
#include "suite/services/session.h"

namespace zd::module::host {

namespace {

void showError(const char* text) noexcept {
    try {
        suite::dialogs().error(text);
    } catch (...) {
        // Nothing may leave an entry point, not even a failing error box.
    }
}

// Runs `action`; any exception is shown and `onFailure` returned instead.
template <class R, class F>
R guarded(R onFailure, F&& action) noexcept {
    try {
        return action();
    } catch (const std::exception& e) {
        showError(e.what());
    } catch (...) {
        showError("Error inesperado en el módulo Horario de Docentes.");
    }
    return onFailure;
}

// Wraps a void action so it shares the handling above; the 0 is discarded.
template <class F>
void guarded(F&& action) noexcept {
    guarded(0, [&] {
        action();
        return 0;
    });
}

}  // namespace

ModuleObjects& moduleObjects() {
    // Created on first use and never deleted, so no destructor runs at process exit; release() is
    // what ends the module's objects.
    static auto* objects = new ModuleObjects();
    return *objects;
}

namespace {

std::int32_t load(const SessionArguments& arguments) {
    applyProgramLook(ensureApplication());
    widgets::keepFileBoxesOutOfFiles();  // no box may peek into the database's files
    installScreenDialogs();
    ModuleObjects& objects = moduleObjects();
    // Checked before storeSession, so a refused second load leaves the running module's session
    // untouched.
    if (objects.anyAlive())
        throw Error(
            "El módulo Horario de Docentes ya está cargado: descárguelo antes de "
            "cargarlo de nuevo.");
    storeSession(arguments);
    objects.create();
    // Needs create() first: the permission is read through the new form's connection.
    suite::gpStPerMod = readModifyPermission(objects.frmDiZoduv()->DCOMCnction, suite::gStCodiUsua);
    return objects.windowHandle();
}

}  // namespace

std::int32_t loadModule(const SessionArguments& arguments) noexcept {
    return guarded(std::int32_t{0}, [&] { return load(arguments); });
}

std::int32_t loadModuleFromTexts(const std::array<std::u16string_view, 9>& texts) noexcept {
    // The conversion runs inside the guard, so texts it rejects also end as an error box and 0.
    return guarded(std::int32_t{0}, [&] { return load(sessionFromUtf16(texts)); });
}

void unloadModule() noexcept {
    guarded([] {
        // The objects go first, while the screen dialogs are still installed.
        moduleObjects().release();
        removeScreenDialogs();
    });
}

void resizeHeight(std::int32_t height) noexcept {
    guarded([&] { moduleObjects().CambiarAltura(height); });
}

void resizeModule(std::int32_t width, std::int32_t height) noexcept {
    guarded([&] { moduleObjects().CambiarTamano(width, height); });
}

void resizeModuleFromTexts(std::u16string_view width, std::u16string_view height) noexcept {
    guarded([&] {
        // Both texts are converted before anything is resized: "800" with "abc" shows an error and
        // keeps the old size.
        const std::int32_t w = textToInt32(width);
        const std::int32_t h = textToInt32(height);
        moduleObjects().CambiarTamano(w, h);
    });
}

std::int32_t textToInt32(std::u16string_view text) {
    const std::string utf8 = fromUtf16(text);
    const auto value = tryTextToInt(utf8);
    // The range is tested before the narrowing cast, so "2147483648" is refused instead of
    // wrapping to a negative size.
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        throw Error("'" + utf8 + "' no es un valor entero válido.");
    return static_cast<std::int32_t>(*value);
}

// Frees the old text before copying, so *variable must be null or a BSTR from the ZdSys functions,
// and `text` must not point into it. The host owns the new one, which is null if allocation fails.
void assignBstr(char16_t** variable, std::u16string_view text) noexcept {
    if (!variable) return;
    ZdSysFreeString(*variable);
    *variable = allocBstr(text);
}

// Stores the pointer itself, without copying or freeing the previous one: the constant must
// outlive the host's use of it.
void assignConstant(const char16_t** variable, const char16_t* constant) noexcept {
    if (variable) *variable = constant;
}

}  // namespace zd::module::host
