/*
 * Serves scripted HTTP replies over loopback TCP. One acceptor thread waits for connections and
 * gives each its own handler thread, which reads one request head, counts its path, sends one
 * reply and closes. The test's calls and the handlers share the replies, counts and flags under
 * mutex_: arrived_ reports a new count to waitForRequests, and released_ ends the wait of a held
 * reply. Destruction has to end both kinds of thread before the listening socket and the pipe are
 * closed.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

int listenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so servers running side by side do not collide;
    // getsockname below reads back the one it chose.
    addr.sin_port = 0;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(fd, 16) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

const char* reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 301:
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a peer that has
        // gone into an error return instead of a SIGPIPE, which by default ends the process.
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listenFd_ = listenOnLoopback(port_);
    if (pipe(wakePipe_) != 0) throw std::runtime_error("pipe");
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // stopping_ frees the handlers blocked on a held reply, and the byte in the pipe ends the
    // acceptor's endless poll. The acceptor is joined first because it may still be adding to
    // handlers_.
    released_.notify_all();
    (void)!write(wakePipe_[1], "x", 1);
    acceptor_.join();
    for (std::thread& t : handlers_) t.join();
    close(listenFd_);
    close(wakePipe_[0]);
    close(wakePipe_[1]);
}

void LoopbackHttpServer::on(std::string path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[std::move(path)] = std::move(reply);
}

std::string LoopbackHttpServer::base() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

int LoopbackHttpServer::requests(std::string_view path) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

bool LoopbackHttpServer::waitForRequests(std::string_view path, int n) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(10), [&] {
        auto it = counts_.find(path);
        return it != counts_.end() && it->second >= n;
    });
}

void LoopbackHttpServer::release() {
    {
        std::lock_guard lock(mutex_);
        releasedFlag_ = true;
    }
    released_.notify_all();
}

int LoopbackHttpServer::closedPort() {
    int port = 0;
    close(listenOnLoopback(port));
    return port;
}

void LoopbackHttpServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) return;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Handlers are only added here and joined after this loop has ended.
        handlers_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackHttpServer::serve(int fd) {
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        // A client silent for 5 seconds is given up, since the destructor joins this thread.
        if (poll(&p, 1, 5000) <= 0) break;
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, size_t(n));
        if (head.size() >= 4 && head.compare(0, 4, "GET ") != 0) break;
    }
    Reply reply;
    if (head.compare(0, 4, "GET ") != 0 || head.find("\r\n\r\n") == std::string::npos) {
        reply.status = 400;
    } else {
        // "GET /a HTTP/1.1" has its second space at 6, so the path is the 2 characters from 4,
        // "/a".
        const size_t end = head.find(' ', 4);
        const std::string path = head.substr(4, end - 4);
        std::unique_lock lock(mutex_);
        // Counted before the lookup and the hold, so waitForRequests also sees unknown and held
        // paths.
        ++counts_[path];
        arrived_.notify_all();
        auto it = replies_.find(path);
        if (it == replies_.end()) {
            reply.status = 404;
        } else {
            // A copy, because the wait below gives up mutex_ and on() may replace the entry
            // meanwhile.
            reply = it->second;
            if (reply.hold) released_.wait(lock, [this] { return releasedFlag_ || stopping_; });
        }
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) +
                      "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                      "\r\nConnection: close\r\n";
    for (const auto& [k, v] : reply.headers) out += k + ": " + v + "\r\n";
    out += "\r\n" + reply.body;
    sendAll(fd, out);
    close(fd);
}
