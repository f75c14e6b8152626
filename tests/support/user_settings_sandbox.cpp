// Test binaries never read or write the real user's settings: before any test runs, the
// process's configuration folder (XDG_CONFIG_HOME, where QSettings keeps the user's
// settings) is a throwaway folder of its own, removed at exit.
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
            (std::filesystem::temp_directory_path() / "zd-test-config-XXXXXX").string();
        if (!mkdtemp(pattern.data()) || setenv("XDG_CONFIG_HOME", pattern.c_str(), 1) != 0) {
            std::fprintf(stderr, "no temporary settings folder: the tests would use the real\n");
            std::abort();
        }
        folder_ = pattern;
    }
    ~UserSettingsSandbox() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    UserSettingsSandbox(const UserSettingsSandbox&) = delete;
    UserSettingsSandbox& operator=(const UserSettingsSandbox&) = delete;

private:
    std::string folder_;
};

const UserSettingsSandbox sandbox;

}  // namespace
}  // namespace zd::test
