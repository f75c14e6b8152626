// Test binaries never touch the real user's files and leave nothing behind: before any test
// runs, the process gets a throwaway folder of its own, removed at exit, and in it
//   config/   its configuration folder (XDG_CONFIG_HOME, where QSettings keeps the user's
//             settings), never the real user's;
//   state/    its state folder (XDG_STATE_HOME, where the failure log goes);
//   tmp/      its temporary folder (TMPDIR: temporary databases, PDFs, logs);
//   runtime/  Qt's runtime folder (XDG_RUNTIME_DIR), when the environment names none.
// A child the binary starts inherits TMPDIR, so a child test binary (a workstation a test
// kills) makes its own folder inside its parent's, and whatever a killed child could not
// remove goes when the parent removes its own.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zd::test {
namespace {

class UserSettingsSandbox {
public:
    UserSettingsSandbox() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zd-test-sandbox-XXXXXX").string();
        // Other users pass through (tests run some checks as an ordinary user, who must reach
        // the temporary files as in /tmp), and only the owner lists it.
        if (!mkdtemp(pattern.data()) || chmod(pattern.c_str(), 0711) != 0) fail();
        folder_ = pattern;
        useFolder("config", "XDG_CONFIG_HOME", 0700);
        useFolder("state", "XDG_STATE_HOME", 0700);
        useFolder("tmp", "TMPDIR", 01777);  // as /tmp: anyone writes, each removes only his own
        if (!std::getenv("XDG_RUNTIME_DIR")) useFolder("runtime", "XDG_RUNTIME_DIR", 0700);
    }
    ~UserSettingsSandbox() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    UserSettingsSandbox(const UserSettingsSandbox&) = delete;
    UserSettingsSandbox& operator=(const UserSettingsSandbox&) = delete;

private:
    [[noreturn]] static void fail() {
        std::fprintf(stderr, "no throwaway folder: the tests would use the real user's files\n");
        std::abort();
    }
    // Makes folder_/name with `mode` (the umask aside) and points `variable` at it.
    void useFolder(const char* name, const char* variable, mode_t mode) const {
        const std::string path = folder_ + "/" + name;
        if (mkdir(path.c_str(), mode) != 0 || chmod(path.c_str(), mode) != 0 ||
            setenv(variable, path.c_str(), 1) != 0)
            fail();
    }

    std::string folder_;
};

const UserSettingsSandbox sandbox;

}  // namespace
}  // namespace zd::test
