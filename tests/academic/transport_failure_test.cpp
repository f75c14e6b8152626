// Exchanges that get no answer: nobody listening, a peer too slow for the time bound, and
// an HTTPS peer whose certificate cannot be trusted.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "academic/academic_test_environment.h"
#include "academic/act_docen_client.h"
#include "academic/loopback_http_server.h"
#include "platform/core/failure_cause.h"
#include "support/child_process.h"

namespace zd::test {
namespace {

using namespace std::chrono_literals;

const std::string kMessage = "<ACTUALIZA_CONTRATO></ACTUALIZA_CONTRATO>";

TEST(TransportFailure, ConnectionRefused) {
    useAcademicTestEnvironment();
    ActDocenClient client;
    const std::string url = "http://127.0.0.1:" + std::to_string(unusedLoopbackPort()) + "/";
    const ActDocenAnswer answer = client.send(url, "OP", "clave-secreta", kMessage);
    EXPECT_EQ(answer.result, "");
    EXPECT_TRUE(answer.error.starts_with("Error de comunicación: ")) << answer.error;
    EXPECT_EQ(answer.error, "Error de comunicación: " + causeMessage(FailureCause::Unreachable));
    EXPECT_EQ(answer.error.find("clave-secreta"), std::string::npos);
}

TEST(TransportFailure, SlowPeerGivesUpAtTheTimeBound) {
    useAcademicTestEnvironment("300");
    ActDocenClient client;
    // The peer never answers (it waits until the test ends): the client must give up itself.
    LoopbackHttpServer peer(LoopbackHttpServer::httpAnswer(200, "OK", ""), 24h);
    const auto start = std::chrono::steady_clock::now();
    const ActDocenAnswer answer = client.send(peer.url(), "OP", "k", kMessage);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(answer.result, "");
    EXPECT_TRUE(answer.error.starts_with("Error de comunicación: ")) << answer.error;
    EXPECT_EQ(answer.error, "Error de comunicación: " + causeMessage(FailureCause::Timeout));
    EXPECT_GE(elapsed, 250ms);  // not before its bound (how long after depends on the machine)
    EXPECT_EQ(peer.requests().size(), 1u);
}

// Waits until something accepts connections on the port.
bool waitForListener(int port, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        const bool connected =
            connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (connected) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

TEST(TransportFailure, UntrustedCertificateIsRefused) {
    const std::filesystem::path openssl = "/usr/bin/openssl";
    if (!std::filesystem::exists(openssl)) GTEST_SKIP() << "openssl not installed";
    useAcademicTestEnvironment();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zd_tls_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    const std::string make =
        openssl.string() +
        " req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout " + key + " -out " +
        cert + " 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const int port = unusedLoopbackPort();
    {
        ChildProcess tlsPeer({openssl.string(), "s_server", "-quiet", "-www", "-accept",
                              "127.0.0.1:" + std::to_string(port), "-cert", cert, "-key", key});
        ASSERT_TRUE(waitForListener(port, 120s));  // openssl starts slowly on a busy machine
        ActDocenClient client;
        const ActDocenAnswer answer = client.send("https://localhost:" + std::to_string(port) + "/",
                                                  "OP", "clave-secreta", kMessage);
        EXPECT_EQ(answer.result, "");
        EXPECT_TRUE(answer.error.starts_with("Error de comunicación: ")) << answer.error;
        EXPECT_EQ(answer.error,
                  "Error de comunicación: " + causeMessage(FailureCause::CertificateRefused));
        EXPECT_EQ(answer.error.find("clave-secreta"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zd::test
