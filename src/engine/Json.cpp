/*
 * Builds JSON values in place, writes them as text and looks inside them by path. operator[] and
 * push create containers on demand; dumpTo recurses through the tree, appending to one string;
 * find walks down without creating anything.
 */
#include "engine/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

// Any other type is first replaced by an empty object, losing its old value. The returned
// reference holds only until another member is added, since members_ may reallocate.
Json& Json::operator[](std::string_view key) {
    if (type_ != Type::Object) *this = object();
    for (auto& [k, v] : members_)
        if (k == key) return v;
    members_.emplace_back(std::string(key), Json());
    return members_.back().second;
}

// As with operator[], a value of another type is discarded first, and a later push may invalidate
// the returned reference.
Json& Json::push(Json v) {
    if (type_ != Type::Array) *this = array();
    items_.push_back(std::move(v));
    return items_.back();
}

namespace {

void numberTo(std::string& out, double n) {
    char buf[32];
    // Whole numbers below 1e15 print without point or exponent, so 3.0 gives 3; other finite ones
    // get ten significant digits. Infinity and NaN become null because JSON has no form for them.
    if (std::isfinite(n) && n == std::floor(n) && std::abs(n) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", n);
    else if (std::isfinite(n))
        std::snprintf(buf, sizeof buf, "%.10g", n);
    else
        std::snprintf(buf, sizeof buf, "null");
    out += buf;
}

void stringTo(std::string& out, const std::string& s) {
    out += '"';
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass through unchanged; as negative chars
    // they would fall under the 0x20 test.
    for (unsigned char ch : s) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", ch);
                    out += buf;
                } else {
                    out += char(ch);
                }
        }
    }
    out += '"';
}

}  // namespace

void Json::dumpTo(std::string& out) const {
    switch (type_) {
        case Type::Null:
            out += "null";
            break;
        case Type::Bool:
            out += bool_ ? "true" : "false";
            break;
        case Type::Number:
            numberTo(out, number_);
            break;
        case Type::String:
            stringTo(out, string_);
            break;
        case Type::Array:
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ", ";
                items_[i].dumpTo(out);
            }
            out += ']';
            break;
        case Type::Object:
            out += '{';
            for (size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ", ";
                stringTo(out, members_[i].first);
                out += ": ";
                members_[i].second.dumpTo(out);
            }
            out += '}';
            break;
    }
}

std::string Json::dump() const {
    std::string out;
    dumpTo(out);
    return out;
}

const Json* Json::find(std::string_view path) const {
    const Json* at = this;
    while (at && !path.empty()) {
        const size_t dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        // For rings.0 the first pass takes rings and leaves 0, which the next pass reads as an
        // array index. Without a dot the path becomes empty and the loop ends.
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
        const Json* next = nullptr;
        if (at->type_ == Type::Object) {
            for (const auto& [k, v] : at->members_)
                if (k == part) next = &v;
        } else if (at->type_ == Type::Array) {
            char* end = nullptr;
            const std::string idx(part);
            const long i = std::strtol(idx.c_str(), &end, 10);
            if (end && *end == 0 && i >= 0 && size_t(i) < at->items_.size()) next = &at->items_[i];
        }
        at = next;
    }
    return at;
}

std::string Json::text() const {
    if (type_ == Type::String) return string_;
    return dump();
}

}  // namespace eng
