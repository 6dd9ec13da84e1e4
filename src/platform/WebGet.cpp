/*
 * Sorts HTTP statuses into the kinds of answer the game knows, and turns local paths into file:
 * addresses.
 */
#include "platform/WebGet.h"

#include <cstdio>
#include <filesystem>

WebResponse::Kind WebResponse::kindOfStatus(long status) {
    if (status >= 200 && status < 300) return Kind::Ok;
    if (status == 401 || status == 403) return Kind::Refused;
    // Everything else lands here: 404 and 500, but also a redirect status that was not followed.
    return Kind::IoError;
}

std::string fileAddress(std::string_view path) {
    std::filesystem::path p(path);
    std::error_code ec;
    if (!p.is_absolute()) p = std::filesystem::absolute(p, ec);
    const std::string absolute = p.string();
    std::string out = "file://";
    // Unsigned, so that a byte above 127 prints as two digits: a space becomes %20, and a UTF-8
    // "é" becomes %C3%A9.
    for (unsigned char ch : absolute) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                           (ch >= '0' && ch <= '9') ||
                           std::string_view("/-._~").find(char(ch)) != std::string_view::npos;
        if (plain) {
            out += char(ch);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", ch);
            out += hex;
        }
    }
    return out;
}
