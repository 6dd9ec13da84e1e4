#include "platform/web/WebGetFetch.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

// A little over the game's own 30 s, which should win.
constexpr unsigned kTimeoutMs = 35000;

// A fetch outlives the adapter that asked for it: its answer then goes nowhere.
struct InFlight {
    eng::LifetimeToken::Guard alive;
    FetchWebGet* web;
    WebGet::RequestId id;
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

WebResponse readFile(const std::string& url) {
    WebResponse r;
    std::string path;
    for (size_t i = std::strlen("file://"); i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size() && hexValue(url[i + 1]) >= 0 &&
            hexValue(url[i + 2]) >= 0) {
            path += char(hexValue(url[i + 1]) * 16 + hexValue(url[i + 2]));
            i += 2;
        } else {
            path += url[i];
        }
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.reason = "cannot read " + path;
        return r;
    }
    std::string body((std::istreambuf_iterator<char>(in)), {});
    if (body.size() > WebGet::kMaxBody) {
        r.reason = "document over 64 KiB";
        return r;
    }
    r.kind = WebResponse::Kind::Ok;
    r.body = std::move(body);
    return r;
}

void finished(emscripten_fetch_t* fetch) {
    auto* f = static_cast<InFlight*>(fetch->userData);
    WebResponse r;
    r.status = fetch->status;
    r.kind = r.status == 0 ? WebResponse::Kind::IoError : WebResponse::kindOfStatus(r.status);
    if (r.kind == WebResponse::Kind::Ok && fetch->numBytes > WebGet::kMaxBody) {
        r.kind = WebResponse::Kind::IoError;
        r.reason = "document over 64 KiB";
    } else if (r.kind == WebResponse::Kind::Ok) {
        r.body.assign(fetch->data, size_t(fetch->numBytes));
    } else {
        r.reason = r.status ? "HTTP status " + std::to_string(r.status) : "no answer";
    }
    if (f->alive) f->web->deliver(f->id, std::move(r));
    emscripten_fetch_close(fetch);
    delete f;
}

}  // namespace

void FetchWebGet::deliver(RequestId id, WebResponse r) {
    queue_.post(alive_.bind([this, id, r = std::move(r)] {
        auto it = waiting_.find(id);
        if (it == waiting_.end()) return;  // cancelled meanwhile
        Done done = std::move(it->second);
        waiting_.erase(it);
        done(r);
    }));
}

WebGet::RequestId FetchWebGet::get(const std::string& url, Done done) {
    const RequestId id = nextId_++;
    waiting_[id] = std::move(done);
    if (url.rfind("file://", 0) == 0) {
        deliver(id, readFile(url));
        return id;
    }
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        WebResponse r;
        r.reason = "unsupported address " + url;
        deliver(id, std::move(r));
        return id;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = kTimeoutMs;
    attr.onsuccess = finished;
    attr.onerror = finished;
    attr.userData = new InFlight{alive_.guard(), this, id};
    emscripten_fetch(&attr, url.c_str());
    return id;
}
