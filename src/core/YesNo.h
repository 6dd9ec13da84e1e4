#pragma once
#include <string_view>

// A switch as the database and the settings files store it: "Y" or "N".
inline bool yesNoFlag(std::string_view s) {
    return s == "Y";
}
inline std::string_view yesNoText(bool on) {
    return on ? "Y" : "N";
}
