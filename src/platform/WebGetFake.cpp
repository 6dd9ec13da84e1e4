#include "platform/WebGetFake.h"

#include <charconv>
#include <fstream>

namespace {

bool toNumber(const std::string& s, long& v) {
    // The whole word has to be a number: "12x" stops before the end, "-3" fails the sign test and
    // an empty word gives an error code.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && v >= 0;
}

}  // namespace

FakeWebGet::FakeWebGet(eng::Stage& stage, Script s) : script(std::move(s)), stage_(stage) {
    tickListener_ = stage_.onTick.add([this] { tick(); });
}

FakeWebGet::~FakeWebGet() {
    stage_.onTick.remove(tickListener_);
}

bool FakeWebGet::configure(const std::vector<std::string>& w, std::string& error) {
    Script s = script;
    for (size_t i = 0; i < w.size(); ++i) {
        const std::string& word = w[i];
        const bool hasValue = i + 1 < w.size();
        long n = 0;
        if (word == "document" && hasValue) {
            std::ifstream in(w[++i], std::ios::binary);
            if (!in) {
                error = "cannot read notice document " + w[i];
                return false;
            }
            // One byte over the cap is enough to answer as the web does to a longer one.
            s.body.assign(kMaxBody + 1, '\0');
            in.read(s.body.data(), std::streamsize(s.body.size()));
            s.body.resize(size_t(in.gcount()));
            s.answer = Answer::Document;
        } else if (word == "status" && hasValue && toNumber(w[i + 1], n)) {
            ++i;
            s.answer = Answer::Status;
            s.status = n;
        } else if (word == "delay" && hasValue && toNumber(w[i + 1], n)) {
            ++i;
            s.delayTicks = int(n);
        } else if (word == "ioerror") {
            s.answer = Answer::IoError;
        } else if (word == "refused") {
            s.answer = Answer::Refused;
        } else if (word == "never") {
            s.answer = Answer::Never;
        } else {
            error =
                "fake notice: expected document FILE, status N, ioerror, refused, never or "
                "delay N, got '" +
                word + "'";
            return false;
        }
    }
    script = std::move(s);
    return true;
}

WebGet::RequestId FakeWebGet::get(const std::string& url, Done done) {
    const RequestId id = nextId_++;
    urls.push_back(url);
    if (script.answer == Answer::Never) return id;
    WebResponse r;
    switch (script.answer) {
        case Answer::Document:
            r.kind = WebResponse::Kind::Ok;
            r.status = 200;
            r.body = script.body;
            break;
        case Answer::Status:
            r.status = script.status;
            r.kind = WebResponse::kindOfStatus(r.status);
            if (r.kind == WebResponse::Kind::Ok) r.body = script.body;
            break;
        case Answer::IoError:
            r.reason = "scripted input/output error";
            break;
        case Answer::Refused:
            r.kind = WebResponse::Kind::Refused;
            r.reason = "scripted refusal";
            break;
        case Answer::Never:
            break;
    }
    if (r.kind == WebResponse::Kind::Ok && r.body.size() > kMaxBody) {
        r.kind = WebResponse::Kind::IoError;
        r.body.clear();
        r.reason = "document over 64 KiB";
    }
    const uint64_t due = stage_.tickCount() + uint64_t(std::max(1, script.delayTicks));
    pending_.push_back({id, due, std::move(r), std::move(done)});
    return id;
}

void FakeWebGet::cancel(RequestId id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

void FakeWebGet::tick() {
    const uint64_t now = stage_.tickCount();
    for (size_t i = 0; i < pending_.size();) {
        if (pending_[i].dueTick > now) {
            ++i;
            continue;
        }
        // Moved out before the call, since get() or cancel() from the callback may reallocate or
        // shrink the list.
        Pending p = std::move(pending_[i]);
        pending_.erase(pending_.begin() + long(i));
        p.done(p.response);  // may ask again or cancel: the list is read afresh
        i = 0;
    }
}
