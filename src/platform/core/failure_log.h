#pragma once
// The administrator's record of failures. Every failure told to the user whose library gave
// a text of its own (a database, libpq, libcurl) is written to standard error and appended
// to a log file that can be found also when the program was started from the desktop menu:
//
//   $XDG_STATE_HOME/horario-docentes/horario-docentes.log
//   (~/.local/state/horario-docentes/… when XDG_STATE_HOME is unset or not absolute)
//
// The folder is made owner-only (0700), the file owner-only (0600). An entry is a line
// "<local date and time> [pid <n>] <message>" followed by the detail's lines, each indented
// by four blanks: the detail is exactly the text the error box offers behind its details
// button. Once the file has reached kFailureLogLimit bytes it is renamed to
// horario-docentes.log.1 (replacing an older one) and a new file begins, so the log never
// holds more than about twice the limit.
//
// No secret is written: the texts given must carry none (the backends leave connection texts
// out of them); as a second line of defence, the password of a connection URI
// ("scheme://user:secret@") or of a "password=" setting that reached them anyway is masked.
// A log that cannot be written (no home folder, a full disk) is no failure of its own.
#include <cstdint>
#include <filesystem>
#include <string>

namespace zd {

inline constexpr std::uintmax_t kFailureLogLimit = 1024 * 1024;

// Writes the failure (the message as shown, the library's detail) to standard error and to
// the log file.
void logFailure(const std::string& message, const std::string& detail);

// Where the log file is; empty when neither XDG_STATE_HOME nor HOME gives a folder.
std::filesystem::path failureLogPath();

// The text with the password of every connection URI and "password=" setting replaced by
// "***".
std::string maskSecrets(std::string text);

}  // namespace zd
