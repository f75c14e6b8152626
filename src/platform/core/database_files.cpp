#include "platform/core/database_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>

namespace zd {
namespace {

struct Claimed {
    dev_t device = 0;
    ino_t inode = 0;
    int claims = 0;
};

// By the file's canonical path.
std::map<std::string, Claimed>& claimed() {
    static std::map<std::string, Claimed> files;
    return files;
}

// The canonical spelling of a path whose folder exists (the file itself need not);
// empty when the folder cannot be resolved.
std::string canonical(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) return {};
    const std::filesystem::path folder = std::filesystem::canonical(absolute.parent_path(), ec);
    if (ec) return {};
    return (folder / absolute.filename()).string();
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

}  // namespace

void claimDatabaseFile(const std::string& path) {
    struct stat info {};
    const std::string name = canonical(path);
    if (name.empty() || ::stat(name.c_str(), &info) != 0) return;
    Claimed& entry = claimed()[name];
    entry.device = info.st_dev;
    entry.inode = info.st_ino;
    ++entry.claims;
}

void releaseDatabaseFile(const std::string& path) {
    const auto found = claimed().find(canonical(path));
    if (found == claimed().end()) return;
    if (--found->second.claims <= 0) claimed().erase(found);
}

bool isDatabaseFile(const std::string& path) {
    if (claimed().empty()) return false;
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    const std::string name = canonical(path);
    for (const auto& [file, entry] : claimed()) {
        if (exists && info.st_dev == entry.device && info.st_ino == entry.inode) return true;
        for (const char* companion : kCompanions)
            if (!name.empty() && name == file + companion) return true;
    }
    return false;
}

}  // namespace zd
