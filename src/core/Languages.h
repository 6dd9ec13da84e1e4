#pragma once
#include <array>
#include <string_view>

// The seven languages, in the order the Language view lists them.
inline constexpr std::array<std::string_view, 7> kLanguageNames = {
    "ENGLISH", "FRENCH", "GERMAN", "SPANISH", "KOREAN", "JAPANESE", "CHINESE"};
// The stored language of a player who has not chosen one.
inline constexpr std::string_view kNoLanguage = "EMPTY";
