#include "platform/core/failure_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace zd {

namespace {

constexpr const char* kMask = "***";

bool startsWithNoCase(const std::string& text, std::size_t at, const char* word) {
    for (std::size_t i = 0; word[i]; ++i)
        if (at + i >= text.size() ||
            std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

// "scheme://user:secret@host" → "scheme://user:***@host"; the userinfo runs to the last '@'
// of the authority, so a password holding '@' is masked whole.
void maskUriPasswords(std::string& text) {
    for (std::size_t scheme = text.find("://"); scheme != std::string::npos;
         scheme = text.find("://", scheme + 3)) {
        const std::size_t start = scheme + 3;
        std::size_t end = text.find_first_of("/?# \t\r\n\"'", start);
        if (end == std::string::npos) end = text.size();
        const std::size_t at = text.rfind('@', end);
        if (at == std::string::npos || at < start) continue;
        const std::size_t colon = text.find(':', start);
        if (colon == std::string::npos || colon > at) continue;
        text.replace(colon + 1, at - colon - 1, kMask);
    }
}

// "password=secret", "password = 'se cret'", "?password=secret&…" → the value masked.
void maskPasswordSettings(std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!startsWithNoCase(text, i, "password")) continue;
        std::size_t v = i + 8;
        while (v < text.size() && text[v] == ' ') ++v;
        if (v >= text.size() || text[v] != '=') continue;
        ++v;
        while (v < text.size() && text[v] == ' ') ++v;
        std::size_t end = v;
        if (end < text.size() && text[end] == '\'') {
            ++end;
            while (end < text.size() && text[end] != '\'') end += text[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, text.size());
        } else {
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
                   text[end] != '&' && text[end] != '"')
                ++end;
        }
        text.replace(v, end - v, kMask);
        i = v;
    }
}

std::string localTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::string entryText(const std::string& message, const std::string& detail) {
    std::string entry =
        localTimestamp() + " [pid " + std::to_string(::getpid()) + "] " + message + "\n";
    std::size_t from = 0;
    while (from < detail.size()) {
        std::size_t end = detail.find('\n', from);
        if (end == std::string::npos) end = detail.size();
        entry += "    " + detail.substr(from, end - from) + "\n";
        from = end + 1;
    }
    return entry;
}

// Makes the folder and its missing parents, the last one owner-only.
bool makeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder.parent_path(), ec);
    return ::mkdir(folder.c_str(), 0700) == 0 || std::filesystem::is_directory(folder, ec);
}

void appendToFile(const std::filesystem::path& path, const std::string& entry) {
    if (path.empty() || !makeFolder(path.parent_path())) return;
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) >= kFailureLogLimit && !ec) {
        std::filesystem::path older = path;
        older += ".1";
        std::filesystem::rename(path, older, ec);  // another process may have done it already
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const char* at = entry.data();
    std::size_t left = entry.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written <= 0) break;
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    ::close(fd);
}

}  // namespace

std::string maskSecrets(std::string text) {
    maskUriPasswords(text);
    maskPasswordSettings(text);
    return text;
}

std::filesystem::path failureLogPath() {
    std::filesystem::path state;
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg == '/') {
        state = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        state = std::filesystem::path(home) / ".local" / "state";
    } else {
        return {};
    }
    return state / "horario-docentes" / "horario-docentes.log";
}

void logFailure(const std::string& message, const std::string& detail) {
    const std::string shown = maskSecrets(message);
    const std::string told = maskSecrets(detail);
    std::string oneLine = told;
    for (char& c : oneLine)
        if (c == '\n') c = ' ';
    std::fprintf(stderr, "zd: %s | %s\n", shown.c_str(), oneLine.c_str());
    appendToFile(failureLogPath(), entryText(shown, told));
}

}  // namespace zd
