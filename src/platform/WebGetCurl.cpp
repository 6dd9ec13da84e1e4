#include "platform/WebGetCurl.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>

namespace {

// Global setup must happen once per process, however many CurlWebGet objects are made.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The codes that finish reports as Refused: the secure channel could not be set up or its
// certificate was not accepted.
bool isTlsFailure(CURLcode c) {
    switch (c) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
            return true;
        default:
            return false;
    }
}

// Whether url is a file: address, and the path it names, decoded.
bool filePath(const std::string& url, std::string& path) {
    CURLU* u = curl_url();
    char* scheme = nullptr;
    char* p = nullptr;
    const bool file = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                      std::string_view(scheme) == "file";
    if (file && curl_url_get(u, CURLUPART_PATH, &p, CURLU_URLDECODE) == CURLUE_OK) path = p;
    curl_free(p);
    curl_free(scheme);
    curl_url_cleanup(u);
    return file;
}

// Why a file is not read: anything but a regular file (a FIFO without a writer, a device)
// would hold the transfer, and quitting behind it, for ever. A missing file is left to
// curl, which fails it as before.
std::string unreadableFile(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    if (type == std::filesystem::file_type::not_found ||
        type == std::filesystem::file_type::regular)
        return {};
    return "not a regular file: " + path;
}

}  // namespace

// One request while it runs. libcurl keeps pointers to this object and its error buffer, so it
// must stay at one address until its easy handle is cleaned up; running_ therefore holds it by
// pointer.
struct CurlWebGet::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    static size_t write(char* data, size_t size, size_t count, void* self) {
        Transfer& t = *static_cast<Transfer*>(self);
        const size_t n = size * count;
        // Exactly 64 KiB still fits. With 60000 bytes held, a block of 8000 would make 68000, over
        // 65536, and is turned away whole.
        if (t.body.size() + n > kMaxBody) {
            t.tooLarge = true;
            return 0;  // stops the transfer
        }
        t.body.append(data, n);
        return n;
    }
};

CurlWebGet::CurlWebGet(eng::CompletionQueue& done, bool inlineMode, Limits limits)
    : queue_(done), limits_(limits), inlineFiles_(inlineMode), worker_(done, false) {
    globalInit();
    multi_ = curl_multi_init();
    worker_.run([this] {
        loop();
        return std::function<void()>();
    });
}

CurlWebGet::~CurlWebGet() {
    for (size_t n = paced_.size(); n > 0; --n) queue_.releaseRealTime();
    // What is in flight is aborted, never waited for.
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.stop();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebGet::RequestId CurlWebGet::get(const std::string& url, Done done) {
    const RequestId id = nextId_++;
    waiting_[id] = std::move(done);
    std::string path;
    const bool file = filePath(url, path);
    if (std::string why = file ? unreadableFile(path) : ""; !why.empty()) {
        WebResponse r;
        r.reason = std::move(why);
        queue_.post(deliver(id, std::move(r)));
        return id;
    }
    if (file && inlineFiles_) {
        Transfer t;
        t.id = id;
        t.url = url;
        CURL* e = static_cast<CURL*>(prepare(t));
        queue_.post(answer(t, curl_easy_perform(e)));
        curl_easy_cleanup(e);
        return id;
    }
    // A network transfer takes real time whatever the clock: a virtual one keeps to it.
    if (inlineFiles_) {
        paced_.insert(id);
        queue_.holdRealTime();
    }
    {
        std::lock_guard lock(mutex_);
        queued_.emplace_back(id, url);
        ++inFlight_;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return id;
}

void CurlWebGet::cancel(RequestId id) {
    waiting_.erase(id);
    stopPacing(id);
    {
        std::lock_guard lock(mutex_);
        cancelled_.push_back(id);
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlWebGet::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return inFlight_ == 0; });
}

void CurlWebGet::stopPacing(RequestId id) {
    if (paced_.erase(id)) queue_.releaseRealTime();
}

void* CurlWebGet::prepare(Transfer& t) const {
    CURL* e = t.easy = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    // file: is for addresses from the game's own settings; a redirect may only lead to
    // the web.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    // This limit works on a length known to libcurl; Transfer::write also stops a document that
    // did not announce its length.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxBody));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Zorvane");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    return e;
}

// Runs on the worker with mutex_ held. Queued requests come first, so one cancelled before its
// start is dropped without a handle; then the cancelled ones already running are taken down. Each
// removal lowers inFlight_ once, and waitIdle is woken if none remain.
void CurlWebGet::startQueued() {
    for (auto& [id, url] : queued_) {
        if (std::find(cancelled_.begin(), cancelled_.end(), id) != cancelled_.end()) {
            --inFlight_;
            continue;
        }
        auto t = std::make_unique<Transfer>();
        t->id = id;
        t->url = std::move(url);
        CURL* e = static_cast<CURL*>(prepare(*t));
        curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
        running_[e] = std::move(t);
    }
    queued_.clear();
    for (RequestId id : cancelled_) {
        for (auto it = running_.begin(); it != running_.end(); ++it) {
            if (it->second->id != id) continue;
            curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->first);
            curl_easy_cleanup(it->first);
            running_.erase(it);
            --inFlight_;
            break;
        }
    }
    cancelled_.clear();
    if (inFlight_ == 0) idle_.notify_all();
}

std::function<void()> CurlWebGet::answer(Transfer& t, int curlCode) {
    const auto code = CURLcode(curlCode);
    WebResponse r;
    if (code == CURLE_OK) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        // A file: read has no status.
        r.kind = r.status == 0 ? WebResponse::Kind::Ok : WebResponse::kindOfStatus(r.status);
        if (r.kind == WebResponse::Kind::Ok)
            r.body = std::move(t.body);
        else
            r.reason = "HTTP status " + std::to_string(r.status);
    } else {
        // A refusal stays a refusal when its page was too long to take.
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        const bool refused = isTlsFailure(code) || r.status == 401 || r.status == 403;
        r.kind = refused ? WebResponse::Kind::Refused : WebResponse::Kind::IoError;
        r.reason = t.tooLarge || code == CURLE_FILESIZE_EXCEEDED ? "document over 64 KiB"
                   : t.error[0]                                  ? t.error
                                                                 : curl_easy_strerror(code);
    }
    return deliver(t.id, std::move(r));
}

std::function<void()> CurlWebGet::deliver(RequestId id, WebResponse r) {
    return alive_.bind([this, id, r = std::move(r)] {
        stopPacing(id);
        auto it = waiting_.find(id);
        if (it == waiting_.end()) return;  // cancelled meanwhile
        Done done = std::move(it->second);
        waiting_.erase(it);
        done(r);
    });
}

void CurlWebGet::loop() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            startQueued();
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = running_.find(e);
            curl_multi_remove_handle(multi, e);
            queue_.post(answer(*it->second, code));
            curl_easy_cleanup(e);
            std::lock_guard lock(mutex_);
            running_.erase(it);
            if (--inFlight_ == 0) idle_.notify_all();
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [e, t] : running_) {
        curl_multi_remove_handle(multi, e);
        curl_easy_cleanup(e);
    }
    running_.clear();
    std::lock_guard lock(mutex_);
    inFlight_ = 0;
    idle_.notify_all();
}
