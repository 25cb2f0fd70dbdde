/*
 * Answers a single HTTP request from a background thread, so that a test can point client code at
 * a local port. The constructor binds and listens before it starts the thread, so a client may
 * connect as soon as the object exists. The destructor raises _stop, which the thread's timed
 * waits check, and then joins.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace Testing {

LoopbackServer::LoopbackServer(std::string aReply) : _reply(std::move(aReply)) {
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads back which one, for Port() and
    // Url().
    address.sin_port = 0;
    ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    ::listen(_socket, 1);
    _thread = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    _stop = true;
    // Serve uses the socket until it returns, so the close has to follow the join.
    _thread.join();
    ::close(_socket);
}

int LoopbackServer::FreePort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

std::string LoopbackServer::Reply(const std::string& aStatus, const std::string& aBody) {
    return "HTTP/1.1 " + aStatus + "\r\nContent-Length: " + std::to_string(aBody.size()) + "\r\nConnection: close\r\n\r\n" + aBody;
}

void LoopbackServer::Serve() {
    pollfd waiting{_socket, POLLIN, 0};
    // Up to 50 slices of 100 ms make 5 s; the short slices let a raised _stop end the wait early.
    for (int waited = 0; waited < 5000 && !_stop; waited += 100) {
        if (::poll(&waiting, 1, 100) > 0)
            break;
    }
    if (_stop || (waiting.revents & POLLIN) == 0)
        return;
    const int client = ::accept(_socket, nullptr, nullptr);
    if (client < 0)
        return;
    _asked = true;
    char buffer[2048];
    (void)::recv(client, buffer, sizeof(buffer), 0);
    if (!_reply.empty()) {
        (void)::send(client, _reply.data(), _reply.size(), MSG_NOSIGNAL);
    } else {
        // With no reply the connection stays open for up to 5 s, or until _stop is raised.
        for (int i = 0; i < 50 && !_stop; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::close(client);
}

} // namespace Testing
