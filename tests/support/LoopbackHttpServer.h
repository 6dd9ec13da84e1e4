#pragma once
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1, started by a test: each path answers with its
// scripted reply, and a held reply is sent only once the test releases it. Anything
// that is not a GET is answered 400 and closed (so a TLS hello fails as TLS does).
class LoopbackHttpServer {
  public:
    struct Reply {
        Reply(int status_ = 200, std::string body_ = {},
              std::vector<std::pair<std::string, std::string>> headers_ = {}, bool hold_ = false)
            : status(status_), body(std::move(body_)), headers(std::move(headers_)), hold(hold_) {}
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        bool hold = false;  // wait for release()
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();

    void on(std::string path, Reply reply);
    // "http://127.0.0.1:PORT"
    std::string base() const;
    int port() const { return port_; }
    int requests(std::string_view path) const;
    // Waits (a few seconds at most) until the path has had n requests: a request sent by a
    // worker thread reaches the server in real time, not on a virtual tick.
    bool waitForRequests(std::string_view path, int n) const;
    // Held replies go out now, and later ones are no longer held.
    void release();

    // A port on which nobody listens (a refused connection).
    static int closedPort();

  private:
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    int wakePipe_[2] = {-1, -1};
    mutable std::mutex mutex_;
    std::condition_variable released_;
    mutable std::condition_variable arrived_;
    bool releasedFlag_ = false;
    bool stopping_ = false;
    std::map<std::string, Reply, std::less<>> replies_;
    std::map<std::string, int, std::less<>> counts_;
    std::thread acceptor_;
    std::vector<std::thread> handlers_;
};
