#pragma once
#include <atomic>
#include <string>
#include <thread>

namespace Testing {

/// A one-connection HTTP server on 127.0.0.1 (loopback only) that answers with a fixed reply,
/// or holds the connection silently when the reply is empty. It gives up after a few seconds.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string aReply);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete; // its thread points at it
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] int Port() const { return _port; }
    /// "http://127.0.0.1:<port>" followed by aPath.
    [[nodiscard]] std::string Url(const std::string& aPath) const { return "http://127.0.0.1:" + std::to_string(_port) + aPath; }
    /// Whether a client connected.
    [[nodiscard]] bool WasAsked() const { return _asked; }

    /// A loopback port that was free a moment ago, with nothing listening on it now.
    [[nodiscard]] static int FreePort();
    /// A whole HTTP/1.1 reply with that status line ("200 OK") and body.
    [[nodiscard]] static std::string Reply(const std::string& aStatus, const std::string& aBody);

private:
    void Serve();

    std::string _reply;
    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _asked{false};
    std::thread _thread;
};

} // namespace Testing
