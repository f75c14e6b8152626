/*
 * Turns the program codes and the session's values into the text arguments of one server call,
 * then splits the comma text that comes back into a list of paths.
 */
#include "module/ui/company_programs.h"

#include "platform/core/text.h"
#include "suite/services/session.h"

namespace zd::module::ui {

std::string programCodesText() {
    std::string text;
    for (const char* code : fieldHelpPrograms) {
        // The text is empty only on the first pass, so no comma leads or trails:
        // "ZNmDcado","ZNmTnomi" and so on.
        if (!text.empty()) text += ',';
        text += '"';
        text += code;
        text += '"';
    }
    return text;
}

std::string credentialsText() {
    using namespace suite;
    return gStCodiUsua + " " + gStPassUsua + " " + gStCodiEmpr + gStTipoUsuario;
}

std::vector<std::string> BuscarPathProgramaArreglo(const suite::SDCOMConnection& connection) {
    const Value answer = connection.callServer(
        "BuscarPathProgramaArreglo", {Value(programCodesText()), Value(credentialsText()),
                                      Value(suite::gStTipoUsuario), Value(suite::gStCodiUsua)});
    return splitCommaText(answer.asString());
}

}  // namespace zd::module::ui
