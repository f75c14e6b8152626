/*
 * Turns the nine load texts into UTF-8 strings and writes them to the session globals.
 * storeSession drives the sequence: it copies the arguments, has the parameter line split, sets
 * the server identity, splits version and date, and checks the company code last.
 */
#include "module/host/session_arguments.h"

#include <limits>

#include "module/host/parameter_line.h"
#include "module/host/server_identity.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "suite/services/session.h"

namespace zd::module::host {

SessionArguments sessionFromUtf16(const std::array<std::u16string_view, 9>& texts) {
    return {fromUtf16(texts[0]), fromUtf16(texts[1]), fromUtf16(texts[2]),
            fromUtf16(texts[3]), fromUtf16(texts[4]), fromUtf16(texts[5]),
            fromUtf16(texts[6]), fromUtf16(texts[7]), fromUtf16(texts[8])};
}

ClientVersion splitVersionAndDate(std::string_view text) {
    const std::size_t first = text.find(';');
    if (first == std::string_view::npos) return {std::string(text), {}};
    // "7.2;abc;x" gives version "7.2" and date "abc", and "x" is dropped. Without a second ";" the
    // inner find returns npos and substr takes all that is left.
    const std::string_view afterFirst = text.substr(first + 1);
    return {std::string(text.substr(0, first)),
            std::string(afterFirst.substr(0, afterFirst.find(';')))};
}

std::int16_t companyCodeFromText(std::string_view text) {
    const auto code = tryTextToInt(text);
    // The range is tested before the cast narrows the value: 40000 is refused instead of turning
    // into -25536.
    if (!code || *code < std::numeric_limits<std::int16_t>::min() ||
        *code > std::numeric_limits<std::int16_t>::max())
        throw Error("El código de empresa '" + std::string(text) +
                    "' no es válido: debe ser un número entero.");
    return static_cast<std::int16_t>(*code);
}

void storeSession(const SessionArguments& arguments) {
    using namespace suite;
    gStParSrv = arguments.server;
    gStParUsu = arguments.user;
    gStParPas = arguments.password;
    gStParEmp = arguments.company;
    gStParHpv = arguments.parameterLine;
    gStAliasCnx = arguments.alias;
    // Reads and rewrites gStParHpv in place, so it has to come after that global is assigned.
    applyParameterLine();
    gStProtocolo = arguments.protocol;
    setServerIdentity();
    ClientVersion client = splitVersionAndDate(arguments.versionAndDate);
    gStVersionCliente = std::move(client.version);
    gStFechaCliente = std::move(client.date);

    gStCodiUsua = arguments.user;
    gStPassUsua = arguments.password;
    // The number is written out again, so " 7 " becomes "7" here while gStParEmp keeps the text as
    // passed. If the check throws, gStCodiEmpr keeps its former value.
    gStCodiEmpr = std::to_string(companyCodeFromText(arguments.company));
}

}  // namespace zd::module::host
