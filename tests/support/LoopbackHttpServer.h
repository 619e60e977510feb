/*
 * Opens its listening socket in the constructor, so the port, and with it Url, is known before
 * Start. Start hands the socket to one worker thread, which accepts and answers in turn until the
 * destructor stops it. Routes go in through Serve before Start, because the worker reads the map
 * without a lock.
 */
#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for download tests: fixed bodies by path, one connection at a
// time on its own thread, every answer closed after sending. A route may send its body in slices with a
// pause between them, so that a transfer takes several frames; an unknown path answers 404.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    struct Route {
        std::string contentType = "application/octet-stream";
        std::vector<uint8_t> body;
        // Must be at least 1, since Answer divides by it.
        int slices = 1;
        int pauseMs = 0;
    };

    LoopbackHttpServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The port stays 0, so the system picks a free one; getsockname reads it back below.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~LoopbackHttpServer() {
        // The flag cuts a sliced body short, and shutting down the listener wakes a blocked
        // accept, which then fails and ends Run so that the join can return.
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        if (worker.joinable()) worker.join();
    }

    void Serve(const std::string& path, Route route) { routes[path] = std::move(route); }
    // Routes are fixed once the server runs.
    void Start() {
        worker = std::thread([this] { Run(); });
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    void Run() {
        while (!stopping) {
            int connection = ::accept(listener, nullptr, nullptr);
            if (connection < 0) return;
            Answer(connection);
            ::close(connection);
        }
    }

    void Answer(int connection) {
        std::string request;
        char buffer[4096];
        // The headers may arrive in pieces, so reading goes on until the blank line that ends
        // them.
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
        // The path stands between the first two spaces: "GET /a.bin HTTP/1.1" gives "/a.bin". A
        // query string stays part of it and must match the route too.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        auto it = routes.find(path);
        if (it == routes.end()) {
            Send(connection,
                 "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nNot found");
            return;
        }
        const Route& route = it->second;
        Send(connection, "HTTP/1.1 200 OK\r\nContent-Type: " + route.contentType + "\r\nContent-Length: " +
                             std::to_string(route.body.size()) + "\r\nConnection: close\r\n\r\n");
        // Rounds up, so 10 bytes in 3 slices go as 4, 4 and 2. This can also give fewer slices
        // than asked: 5 bytes in 4 go as 2, 2 and 1.
        const size_t slice =
            (route.body.size() + static_cast<size_t>(route.slices) - 1) / static_cast<size_t>(route.slices);
        for (size_t at = 0; at < route.body.size() && !stopping; at += slice) {
            if (at > 0) std::this_thread::sleep_for(std::chrono::milliseconds(route.pauseMs));
            const size_t n = std::min(slice, route.body.size() - at);
            ::send(connection, route.body.data() + at, n, MSG_NOSIGNAL);
        }
    }

    // With MSG_NOSIGNAL a client that hung up makes send fail instead of raising SIGPIPE, which
    // would by default end the test process.
    static void Send(int connection, const std::string& text) {
        ::send(connection, text.data(), text.size(), MSG_NOSIGNAL);
    }

    int listener = -1;
    uint16_t port = 0;
    std::map<std::string, Route> routes;
    std::thread worker;
    std::atomic<bool> stopping{false};
};

} // namespace testsupport
