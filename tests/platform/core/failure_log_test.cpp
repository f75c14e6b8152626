// The failure log an administrator finds under the state folder: where it is, what an entry
// holds, its rights, its rotation, and that no password reaches it.
#include "platform/core/failure_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "support/stderr_capture.h"

namespace zd {
namespace {

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An environment variable set for one test and put back afterwards.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const std::string& value) : name_(name) {
        if (const char* was = std::getenv(name)) before_ = was;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentValue() {
        if (before_)
            setenv(name_, before_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

// A state folder of the test's own inside the binary's throwaway one.
class FailureLog : public ::testing::Test {
protected:
    FailureLog()
        : state_(std::filesystem::path(std::getenv("XDG_STATE_HOME")) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          env_("XDG_STATE_HOME", state_.string()) {}
    ~FailureLog() override { std::filesystem::remove_all(state_); }
    std::filesystem::path state_;
    EnvironmentValue env_;
};

TEST_F(FailureLog, LivesUnderTheStateFolderOrTheHomeFolder) {
    EXPECT_EQ(failureLogPath(), state_ / "horario-docentes" / "horario-docentes.log");
    const EnvironmentValue home("HOME", "/home/nomina");
    for (const char* state : {"", "relativa/estado"}) {
        const EnvironmentValue unusable("XDG_STATE_HOME", state);
        EXPECT_EQ(failureLogPath(),
                  std::filesystem::path("/home/nomina/.local/state/horario-docentes/"
                                        "horario-docentes.log"))
            << state;
    }
}

TEST_F(FailureLog, AnEntryIsTheMessageAndTheDetailLinesOwnerOnly) {
    logFailure("Error del servidor de aplicaciones: el disco está lleno",
               "SQLite 13: database or disk is full\nsegunda línea");
    const std::filesystem::path file = failureLogPath();
    const std::string text = contents(file);
    EXPECT_NE(text.find("] Error del servidor de aplicaciones: el disco está lleno\n"
                        "    SQLite 13: database or disk is full\n"
                        "    segunda línea\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(" [pid " + std::to_string(::getpid()) + "] "), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    logFailure("Otro fallo", "libcurl 7: Couldn't connect");  // appended
    EXPECT_EQ(contents(file).find(text), 0u);
    EXPECT_NE(contents(file).find("Otro fallo\n    libcurl 7: Couldn't connect\n"),
              std::string::npos);
}

TEST_F(FailureLog, AFullFileBecomesTheOlderOneAndANewOneBegins) {
    const test::StderrCapture quiet;  // megabytes of failures
    const std::string big(kFailureLogLimit / 3, 'x');
    for (int i = 0; i < 4; ++i) logFailure("Fallo " + std::to_string(i), big);
    const std::filesystem::path file = failureLogPath();
    std::filesystem::path older = file;
    older += ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_NE(contents(older).find("] Fallo 2\n"), std::string::npos);
    EXPECT_EQ(contents(file).find("] Fallo 2\n"), std::string::npos);
    EXPECT_NE(contents(file).find("] Fallo 3\n"), std::string::npos);
    for (int i = 4; i < 8; ++i) logFailure("Fallo " + std::to_string(i), big);
    EXPECT_LT(std::filesystem::file_size(file) + std::filesystem::file_size(older),
              3 * kFailureLogLimit);
}

TEST_F(FailureLog, APasswordThatReachedATextIsMasked) {
    struct Case {
        const char* text;
        const char* masked;
    };
    for (const Case& c : {
             Case{"postgresql://ADMIN:Secreto1@servidor/horario",
                  "postgresql://ADMIN:***@servidor/horario"},
             Case{"postgres://u:Lim@zz%Secreto@h:5432/db?x=1", "postgres://u:***@h:5432/db?x=1"},
             Case{"host=servidor password=Secreto2 dbname=horario",
                  "host=servidor password=*** dbname=horario"},
             Case{"password = 'Se creto\\'3' user=x", "password = *** user=x"},
             Case{"postgresql:///db?user=x&PASSWORD=Secreto4&host=/tmp",
                  "postgresql:///db?user=x&PASSWORD=***&host=/tmp"},
             Case{"postgresql://ADMIN@servidor/horario", "postgresql://ADMIN@servidor/horario"},
             Case{"http://127.0.0.1:18765/docentes", "http://127.0.0.1:18765/docentes"},
         }) {
        EXPECT_EQ(maskSecrets(c.text), c.masked) << c.text;
    }
    logFailure("No se pudo conectar: postgresql://ADMIN:Secreto5@servidor/horario",
               "password=Secreto6");
    const std::string logged = contents(failureLogPath());
    EXPECT_EQ(logged.find("Secreto5"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Secreto6"), std::string::npos) << logged;
}

}  // namespace
}  // namespace zd
