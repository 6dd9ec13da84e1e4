#pragma once
#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/Languages.h"

// "Name" (the display names), then the text sections.
inline constexpr std::array<std::string_view, 9> kSectionNames = {
    "Name", "Common", "Games", "ACH", "SNS", "Setting", "Lobby", "Crt", "Mini"};

// The words our own art draws, in the language file's format beside it: "Name", then
// their sections (named apart from the language file's, so the two never meet).
inline constexpr std::array<std::string_view, 6> kArtSectionNames = {"Name", "Cover",  "Menu",
                                                                     "Run",  "Sports", "Service"};

// The texts of the chosen language: the display name of every language under Name,
// and one map per text section from "Desc_<n>" to its text.
class LanguagePack {
  public:
    using Section = std::map<std::string, std::string, std::less<>>;

    Section Name;
    std::map<std::string, Section, std::less<>> sections;

    // A missing section or key reads as the empty text.
    std::string_view text(std::string_view section, std::string_view key) const;
    const Section* section(std::string_view name) const;
};

// Texts in data files write a line break as "$"; on screen it is a carriage return.
std::string lineBreaksFromDollars(std::string_view text);

// The language file is small; anything bigger than this is not ours.
inline constexpr size_t kMaxLanguageFileBytes = 1 << 20;

enum class LanguageFileError { None, IO, Security };

// Reads the whole file; a refused access is a security error, anything else that
// fails (missing, unreadable, too big) an I/O error.
LanguageFileError readLanguageFile(const std::string& path, std::string& bytes,
                                   std::string& reason);

// Parses the bytes of a language file into pack: the display names always, and the
// sections of language unless it is "EMPTY", each section replacing the one held
// before. Keys are taken by name, so a gap in the numbering keeps the keys after it.
// On a malformed file the pack is left as it was and reason says why. sections names
// "Name" and the text sections the file holds: the language file's unless told.
bool parseLanguagePack(std::string_view bytes, std::string_view language, LanguagePack& pack,
                       std::string& reason,
                       std::span<const std::string_view> sections = kSectionNames);

// The art's words of a words file in language, each under its English wording: what the
// stage's translations hold. False with the reason when the file is malformed.
bool parseArtWords(std::string_view bytes, std::string_view language,
                   std::map<std::string, std::string, std::less<>>& words, std::string& reason);
