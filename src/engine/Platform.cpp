#include "engine/Platform.h"

#include <cctype>

namespace eng {

bool isWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view p) {
        // Something must follow the scheme, so a bare prefix is refused.
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (unsigned char ch : url)
        if (ch <= ' ' || ch == 0x7f) return false;  // no spaces or control characters
    return true;
}

bool Platform::openUrl(std::string_view url) {
    return isWebAddress(url) && launchBrowser(url);
}

}  // namespace eng

namespace eng {

bool isFileAddress(std::string_view url) {
    // Unlike the web schemes, this prefix is matched case-sensitively.
    if (url.substr(0, 8) != "file:///") return false;
    for (unsigned char ch : url)
        if (ch <= ' ' || ch == 0x7f) return false;
    return true;
}

bool Platform::openOwnPage(std::string_view url) {
    return (isWebAddress(url) || isFileAddress(url)) && launchBrowser(url);
}

}  // namespace eng
