#pragma once
#include <string_view>

// The platform code of this build: "G" for Android, "I" for iOS. Icons, share choices and
// store addresses branch on it; a desktop build plays as an Android one.
inline constexpr std::string_view kBuildDevice = "G";
