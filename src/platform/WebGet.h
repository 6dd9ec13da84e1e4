#pragma once
#include <functional>
#include <memory>
#include <string>

namespace eng {
class CompletionQueue;
}

// The answer to a web GET, sorted the way the game reacts to it.
struct WebResponse {
    enum class Kind {
        Ok,       // a document arrived
        IoError,  // no document: the connection, the transfer or the server failed
        Refused,  // the server or the secure channel refused us (TLS, 401, 403)
    };
    Kind kind = Kind::IoError;
    long status = 0;     // the HTTP status; 0 for a file or when nothing came back
    std::string body;    // the document, for Ok
    std::string reason;  // what went wrong, for people reading a log

    // How a finished HTTP exchange with this status counts.
    static Kind kindOfStatus(long status);
};

// A web GET request (http, https, or file for addresses from the game's own settings).
// The answer arrives on the game thread, never inside get().
class WebGet {
  public:
    using RequestId = int;
    using Done = std::function<void(const WebResponse&)>;

    // The largest document taken; a longer one fails as an IoError.
    static constexpr size_t kMaxBody = 64 * 1024;
    static constexpr long kMaxRedirects = 3;

    virtual ~WebGet() = default;
    virtual RequestId get(const std::string& url, Done done) = 0;
    // Drops a request: its done never runs, and its transfer stops.
    virtual void cancel(RequestId id) = 0;
    // Blocks until every transfer in flight has finished and posted its answer (tests
    // wait here instead of sleeping; the answers still wait for the next tick).
    virtual void waitIdle() = 0;
};

// Makes the web GET of this build (the desktop's curl, the page's fetch), answering on that
// queue; inlineWork asks for transfers run at once, for a virtual clock.
using WebGetMaker = std::unique_ptr<WebGet> (*)(eng::CompletionQueue& done, bool inlineWork);

// The file: address of a local path, made absolute, with unsafe characters escaped.
std::string fileAddress(std::string_view path);
