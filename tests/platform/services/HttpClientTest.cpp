#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/services/HttpClient.h"

using namespace Platform;

namespace {

// A one-connection HTTP server on 127.0.0.1 (loopback only) that answers with a fixed reply,
// or holds the connection silently when the reply is empty. It gives up after a few seconds.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string aReply) : _reply(std::move(aReply)) {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        ::listen(_socket, 1);
        _thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        _stop = true;
        _thread.join();
        ::close(_socket);
    }
    [[nodiscard]] int Port() const { return _port; }

private:
    void Serve() {
        pollfd waiting{_socket, POLLIN, 0};
        if (::poll(&waiting, 1, 5000) <= 0)
            return;
        const int client = ::accept(_socket, nullptr, nullptr);
        if (client < 0)
            return;
        char buffer[2048];
        (void)::recv(client, buffer, sizeof(buffer), 0);
        if (!_reply.empty()) {
            (void)::send(client, _reply.data(), _reply.size(), MSG_NOSIGNAL);
        } else {
            for (int i = 0; i < 50 && !_stop; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::close(client);
    }

    std::string _reply;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

std::string Reply(const std::string& aStatus, const std::string& aBody) {
    return "HTTP/1.1 " + aStatus + "\r\nContent-Length: " + std::to_string(aBody.size()) + "\r\nConnection: close\r\n\r\n" + aBody;
}

} // namespace

TEST(HttpGet, ReadsTheBodyFromALocalServer) {
    LoopbackServer server(Reply("200 OK", "{\"is_request_in_eea_or_unknown\":true}"));
    const HttpResult result = HttpGet("http://127.0.0.1:" + std::to_string(server.Port()) + "/region");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "{\"is_request_in_eea_or_unknown\":true}");
    EXPECT_TRUE(result.error.empty());
}

TEST(HttpGet, AnErrorStatusIsAnErrorResult) {
    LoopbackServer server(Reply("404 Not Found", "nothing here"));
    const HttpResult result = HttpGet("http://127.0.0.1:" + std::to_string(server.Port()) + "/missing");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 404);
    EXPECT_NE(result.error.find("404"), std::string::npos);
}

TEST(HttpGet, AnUnreachablePortIsAnErrorResultWithoutHanging) {
    // A port that was free a moment ago, with nothing listening on it now.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t length = sizeof(address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    ::close(probe);
    HttpRequestOptions options;
    options.connectTimeout = 2.0;
    options.timeout = 3.0;
    const auto start = std::chrono::steady_clock::now();
    const HttpResult result = HttpGet("http://127.0.0.1:" + std::to_string(port) + "/", options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
}

TEST(HttpGet, ASilentServerTimesOut) {
    LoopbackServer server("");
    HttpRequestOptions options;
    options.timeout = 0.5;
    const auto start = std::chrono::steady_clock::now();
    const HttpResult result = HttpGet("http://127.0.0.1:" + std::to_string(server.Port()) + "/", options);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("failed"), std::string::npos) << result.error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(HttpGet, OnlyWebAddressesAreFetchedAndLongAnswersAreCut) {
    EXPECT_FALSE(HttpGet("file:///etc/passwd").ok);
    EXPECT_FALSE(HttpGet("ftp://127.0.0.1/").ok);
    LoopbackServer server(Reply("200 OK", std::string(5000, 'x')));
    HttpRequestOptions options;
    options.maxBytes = 1000;
    const HttpResult result = HttpGet("http://127.0.0.1:" + std::to_string(server.Port()) + "/", options);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.body.empty());
    EXPECT_NE(result.error.find("longer than 1000"), std::string::npos) << result.error;
}
