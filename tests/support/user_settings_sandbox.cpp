// Test binaries never read or write the real user's settings or failure log: before any test
// runs, the process's configuration folder (XDG_CONFIG_HOME, where QSettings keeps the user's
// settings) and state folder (XDG_STATE_HOME, where the failure log goes) are throwaway
// folders of its own, inherited by the programs it starts and removed at exit.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zd::test {
namespace {

// A test binary started by another one (a child it kills, a program it runs) keeps the
// sandbox of the binary that made it, which alone removes it: a child killed with SIGKILL
// leaves nothing behind.
constexpr const char* kSandboxVariable = "ZD_TEST_SANDBOX";

class UserSettingsSandbox {
public:
    UserSettingsSandbox() {
        std::error_code ec;
        if (const char* inherited = std::getenv(kSandboxVariable);
            inherited && *inherited && std::filesystem::is_directory(inherited, ec))
            return;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zd-test-config-XXXXXX").string();
        const bool made = mkdtemp(pattern.data()) != nullptr;
        folder_ = pattern;
        const std::string config = folder_ + "/config", state = folder_ + "/state";
        if (!made || !std::filesystem::create_directory(config, ec) ||
            !std::filesystem::create_directory(state, ec) ||
            setenv("XDG_CONFIG_HOME", config.c_str(), 1) != 0 ||
            setenv("XDG_STATE_HOME", state.c_str(), 1) != 0 ||
            setenv(kSandboxVariable, folder_.c_str(), 1) != 0) {
            std::fprintf(stderr, "no temporary settings folder: the tests would use the real\n");
            std::abort();
        }
    }
    ~UserSettingsSandbox() {
        if (folder_.empty()) return;  // another binary's
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    UserSettingsSandbox(const UserSettingsSandbox&) = delete;
    UserSettingsSandbox& operator=(const UserSettingsSandbox&) = delete;

private:
    std::string folder_;  // empty when inherited
};

const UserSettingsSandbox sandbox;

}  // namespace
}  // namespace zd::test
