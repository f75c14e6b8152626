#pragma once
// The nine session arguments of the load entry point and how they land in the suite's
// session globals (suite/services/session.h). The password is never shown, logged or written
// anywhere: nothing here prints an argument, and no error message quotes the password.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zd::module::host {

struct SessionArguments {
    std::string reserved;        // 1, ignored
    std::string protocol;        // 2 → gStProtocolo ("sqlite" = embedded server)
    std::string alias;           // 3 → gStAliasCnx (for "sqlite": the database file)
    std::string server;          // 4 → gStParSrv
    std::string user;            // 5 → gStParUsu and the user code gStCodiUsua
    std::string password;        // 6 → gStParPas and gStPassUsua
    std::string company;         // 7 → gStParEmp, the company code in decimal
    std::string parameterLine;   // 8 → gStParHpv, then parsed (parameter_line.h)
    std::string versionAndDate;  // 9 → gStVersionCliente ";" gStFechaCliente
};

// The arguments from UTF-16 texts, in the order above (converted to UTF-8).
SessionArguments sessionFromUtf16(const std::array<std::u16string_view, 9>& texts);

struct ClientVersion {
    std::string version;  // before the first ";"
    std::string date;     // between the first and the second ";"; empty without any ";"
};
ClientVersion splitVersionAndDate(std::string_view text);

// The company argument as a company code: a signed decimal integer (blanks around allowed)
// that fits a 16-bit value. Anything else is a zd::Error naming the text.
std::int16_t companyCodeFromText(std::string_view text);

// Load steps 1 to 5 (values stored as they come, except the parameter line), then the user
// code gStCodiUsua, gStPassUsua and gStCodiEmpr (the company code in decimal). A company
// argument that is not a code ends with the error of companyCodeFromText, after the values
// are stored and before anything is created.
void storeSession(const SessionArguments& arguments);

}  // namespace zd::module::host
