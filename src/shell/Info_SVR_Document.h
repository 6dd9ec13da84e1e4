#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The notice document as the notice check reads it, for one platform code ("G", "I").
struct NoticeDocument {
    std::string urlMarket;  // UpdateNotice/<Device>, as written
    std::string TypePopup;  // UpdateNotice/TypePopup
    bool blnVisibleTW = false;
    bool emergencyOn = false;  // EmergencyNotice/<Device> is "Y"
    std::string Hold;          // EmergencyNotice/Hold
    // EmergencyNotice's other children, by element name (the language names).
    std::vector<std::pair<std::string, std::string>> emergencyTexts;
    std::string Version;  // Version/<Device>; missing reads as ""

    // The notice in the player's language, else the English one ("" when neither).
    std::string_view emergencyText(std::string_view language) const;
};

// Reads a notice document; false when it is not well-formed XML with one root element.
bool parseNoticeDocument(std::string_view xml, std::string_view device, NoticeDocument& out);

// A version's first three parts: each trimmed of spaces and read as a whole number; a
// missing part, or one that is not a number, is 0.
std::array<unsigned long long, 3> versionParts(std::string_view version);

// The game is up to date when its version is not lower than the document's, comparing
// major, then minor, then patch.
bool versionUpToDate(std::string_view game, std::string_view document);
