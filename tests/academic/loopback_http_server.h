/*
 * Plays the server side of an HTTP exchange inside the test process. The constructor opens the
 * listening socket and starts one thread, which takes connections one after another: it reads a
 * request, stores it under mutex_, waits out the delay and sends the answer. Tests fetch copies of
 * the stored requests from their own thread. The atomic stop_ cuts the waits short, so that the
 * destructor can join the thread before it closes the listener.
 */
#pragma once
// A scripted HTTP peer on 127.0.0.1 for tests: it answers every request with one fixed
// answer (optionally after a delay) and keeps what it received. Header-only so that every
// test binary that talks to the academic-system library can use it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zd::test {

struct ReceivedRequest {
    std::string requestLine;                     // "POST /act HTTP/1.1"
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

class LoopbackHttpServer {
public:
    // answer: the whole HTTP answer, sent as it is; see httpAnswer.
    explicit LoopbackHttpServer(std::string answer,
                                std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : answer_(std::move(answer)), delay_(delay) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0 in the zeroed address, so the system picks a free one, and getsockname
        // then writes the chosen port back into address.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("loopback server: cannot listen");
        }
        port_ = ntohs(address.sin_port);
        // Started last, when the socket listens and the port is known. Connections made before the
        // thread first accepts wait in the listen queue.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer() {
        // Must come before the join, since serve ends only when it sees the flag. The thread looks
        // at it about every 20 ms while it waits for data and every 5 ms during the delay, so a
        // long delay is not waited out.
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Content-Length counts bytes, as size() does, so bodies with UTF-8 text are measured
    // correctly. Each line in extraHeaders must bring its own CRLF, because the text added after
    // it is the blank line that ends the head.
    static std::string httpAnswer(int status, const std::string& reason, const std::string& body,
                                  const std::string& extraHeaders = "") {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Type: application/xml; charset=utf-8\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" +
               body;
    }

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/act"; }

    // Returns a copy made under the lock, so the caller can go through it while the server thread
    // adds more.
    std::vector<ReceivedRequest> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    bool waitReadable(int fd) const {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            const int ready = poll(&p, 1, 20);
            if (ready > 0) return true;
            if (ready < 0) return false;
        }
        return false;
    }

    // Appends what a single recv delivers, which may be just a piece of the head or body, so
    // callers loop until they have enough. False means that the server is stopping, the peer
    // closed the connection or the socket failed.
    bool receive(int fd, std::string& buffer) const {
        if (!waitReadable(fd)) return false;
        char chunk[4096];
        const ssize_t got = recv(fd, chunk, sizeof chunk, 0);
        if (got <= 0) return false;
        buffer.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    void serve() {
        while (waitReadable(listener_)) {
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            if (readRequest(fd)) {
                // The request is already stored at this point, so a client that gives up during
                // the delay still appears in requests().
                const auto until = std::chrono::steady_clock::now() + delay_;
                while (!stop_ && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                // With MSG_NOSIGNAL, a client that has already closed its end causes an error
                // return instead of a SIGPIPE that would end the test process.
                if (!stop_) send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
            }
            close(fd);
        }
    }

    bool readRequest(int fd) {
        std::string buffer;
        std::size_t headEnd;
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
            if (!receive(fd, buffer)) return false;
        }
        ReceivedRequest request;
        std::size_t lineEnd = buffer.find("\r\n");
        request.requestLine = buffer.substr(0, lineEnd);
        // lineEnd is the position of the CRLF in front of the next header, and headEnd that of the
        // CRLF after the last one. For "GET / HTTP/1.1", CRLF, "A: 1" and a blank line, lineEnd
        // starts at 14, the header is cut from 16 to 20, and 20 equals headEnd, which ends the
        // loop.
        while (lineEnd < headEnd) {
            const std::size_t next = buffer.find("\r\n", lineEnd + 2);
            const std::string line = buffer.substr(lineEnd + 2, next - lineEnd - 2);
            const std::size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (char& c : name)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
                // A repeated header replaces the earlier value. One without a value is kept as an
                // empty text, so tests can tell it from a missing header.
                request.headers[name] =
                    valueStart == std::string::npos ? "" : line.substr(valueStart);
            }
            lineEnd = next;
        }
        const std::size_t length = request.headers.count("content-length")
                                       ? std::stoul(request.headers["content-length"])
                                       : 0;
        // The reads for the head may already have brought part or all of the body, so what follows
        // the four bytes of the blank line is kept and only the rest is awaited.
        request.body = buffer.substr(headEnd + 4);
        while (request.body.size() < length) {
            if (!receive(fd, request.body)) return false;
        }
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
        return true;
    }

    std::string answer_;
    std::chrono::milliseconds delay_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 with nothing listening (bound once, then released).
inline int unusedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace zd::test
