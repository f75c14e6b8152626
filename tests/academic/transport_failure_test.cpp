// Exchanges that get no answer: nobody listening, a peer too slow for the time bound, an
// HTTPS peer whose certificate cannot be trusted, and a peer whose answer is too large.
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

// The contents do not matter here: the peers in these tests do not judge the message, only the
// exchange is under test.
const std::string kMessage = "<ACTUALIZA_CONTRATO></ACTUALIZA_CONTRATO>";

TEST(TransportFailure, ConnectionRefused) {
    useAcademicTestEnvironment();
    ActDocenClient client;
    // The port has no listener, so the connection is refused at once and no time bound comes into
    // play.
    const std::string url = "http://127.0.0.1:" + std::to_string(unusedLoopbackPort()) + "/";
    const ActDocenAnswer answer = client.send(url, "OP", "clave-secreta", kMessage);
    EXPECT_EQ(answer.result, "");
    EXPECT_TRUE(answer.error.starts_with("Error de comunicación: ")) << answer.error;
    EXPECT_EQ(answer.error, "Error de comunicación: " + causeMessage(FailureCause::Unreachable));
    // The credential was passed to send, and an error text may end up on screen or in a log, so it
    // must not appear there.
    EXPECT_EQ(answer.error.find("clave-secreta"), std::string::npos);
}

TEST(TransportFailure, SlowPeerGivesUpAtTheTimeBound) {
    // Sets a total bound of 300 ms in place of the default 120000, which would keep this test
    // waiting for two minutes.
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
    // The 50 ms below the 300 ms bound leave room for timer rounding.
    EXPECT_GE(elapsed, 250ms);  // not before its bound (how long after depends on the machine)
    // The request did reach the peer, so the time ran out waiting for the answer and not while
    // connecting.
    EXPECT_EQ(peer.requests().size(), 1u);
}

// A peer that floods the answer's headers or its body is told as an answer too large (not as
// a broken connection or a lack of memory); headers of a sensible size are read.
TEST(TransportFailure, OversizedAnswerIsToldAsTooLarge) {
    useAcademicTestEnvironment();
    const std::string ok = "<RESPUESTA><CODIGO>0</CODIGO></RESPUESTA>";
    std::string manyHeaders;
    // 2000 lines of a little over 1000 bytes each make about 2 MB of headers, though no single
    // line is large.
    for (int i = 0; i < 2000; ++i) {
        manyHeaders += "X-Relleno-" + std::to_string(i) + ": " + std::string(1000, 'a') + "\r\n";
    }
    std::string someHeaders;
    // The same shape at 40 lines, about 40 KB, which the client must still accept.
    for (int i = 0; i < 40; ++i) {
        someHeaders += "X-Dato-" + std::to_string(i) + ": " + std::string(1000, 'b') + "\r\n";
    }
    const std::string hugeBody(3 * 1024 * 1024, 'x');
    std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are hexadecimal: 10000 is 65536 bytes, and 48 such chunks make 3145728, the same
    // size as hugeBody. With no length announced, the client can notice the excess only while it
    // reads.
    for (int i = 0; i < 48; ++i) chunked += "10000\r\n" + std::string(0x10000, 'y') + "\r\n";
    // The zero-size chunk ends the body, so the answer is well formed and its size is the one
    // thing wrong with it.
    chunked += "0\r\n\r\n";
    const std::string tooLarge =
        "Error de comunicación: " + causeMessage(FailureCause::AnswerTooLarge);
    struct Case {
        const char* name;
        std::string answer;
        std::string result, error;
    };
    using H = LoopbackHttpServer;
    // Each part of an answer is made too large in turn: the headers together, one header, the
    // status line, and the body with and without a length. The last case guards the other side, so
    // that a limit set too low fails as well.
    const std::vector<Case> cases = {
        {"many header lines", H::httpAnswer(200, "OK", ok, manyHeaders), "", tooLarge},
        {"one huge header line",
         H::httpAnswer(200, "OK", ok, "X-Grande: " + std::string(200000, 'a') + "\r\n"), "",
         tooLarge},
        {"huge status line", "HTTP/1.1 200 " + std::string(200000, 'O') + "\r\n\r\n", "", tooLarge},
        {"huge body with its length", H::httpAnswer(200, "OK", hugeBody), "", tooLarge},
        {"huge body in chunks", chunked, "", tooLarge},
        {"forty kilobytes of headers", H::httpAnswer(200, "OK", ok, someHeaders), "0", ""},
    };
    ActDocenClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new peer for each case, so the count of one request below shows that the client did
        // not try again after refusing an answer.
        LoopbackHttpServer peer(c.answer);
        const ActDocenAnswer answer = client.send(peer.url(), "OP", "clave-secreta", kMessage);
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.error, c.error);
        EXPECT_EQ(peer.requests().size(), 1u);
    }
}

// Waits until something accepts connections on the port.
bool waitForListener(int port, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // A new socket for each attempt, because the state of a socket after a failed connect is
        // unspecified and it should not be reused.
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        const bool connected =
            connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // Closed whatever the outcome, so failed attempts do not pile up descriptors and the
        // listener is not kept busy by this probe.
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
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zd_tls_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    // Makes a self-signed certificate for localhost, valid for one day: name and dates fit the
    // address used below, which leaves the unknown issuer as the reason to refuse it. -nodes
    // writes the key without a passphrase, so nothing prompts for one.
    const std::string make =
        openssl.string() +
        " req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout " + key + " -out " +
        cert + " 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const int port = unusedLoopbackPort();
    {
        ChildProcess tlsPeer({openssl.string(), "s_server", "-quiet", "-www", "-accept",
                              "127.0.0.1:" + std::to_string(port), "-cert", cert, "-key", key});
        // Without this wait the client could connect too early and report an unreachable peer
        // instead of a refused certificate.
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
    // Runs after the block above has ended the peer, which was started with the key and
    // certificate in this directory.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zd::test
