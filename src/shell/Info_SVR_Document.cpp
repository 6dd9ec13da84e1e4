/*
 * Turns a notice's XML text into a NoticeDocument and ranks version strings. parseNoticeDocument
 * fills the record, emergencyText later picks a message from it, and versionUpToDate compares two
 * versions through versionParts. The functions share no state, and an element absent from the XML
 * reads as an empty string.
 */
#include "shell/Info_SVR_Document.h"

#include <charconv>
#include <limits>
#include <pugixml.hpp>

// The view points into emergencyTexts, so it lasts only while this document lives unchanged. A
// matching language wins even when its text is empty.
std::string_view NoticeDocument::emergencyText(std::string_view language) const {
    const std::string* english = nullptr;
    for (const auto& [name, text] : emergencyTexts) {
        if (name == language) return text;
        if (name == "ENGLISH") english = &text;
    }
    return english ? std::string_view(*english) : std::string_view();
}

bool parseNoticeDocument(std::string_view xml, std::string_view device, NoticeDocument& out) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return false;
    int roots = 0;
    // pugixml accepts several top-level elements, so they are counted here: two give roots 2 and
    // are refused, while a comment beside a single root does not count.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element || n.type() == pugi::node_pcdata ||
            n.type() == pugi::node_cdata)
            ++roots;
    const pugi::xml_node root = doc.document_element();
    if (roots != 1 || !root) return false;

    const std::string dev(device);
    auto text = [](pugi::xml_node n) { return std::string(n.text().get()); };
    NoticeDocument d;
    // A lookup on a missing node gives another null node, whose text is "", so no level needs its
    // own check.
    const pugi::xml_node update = root.child("UpdateNotice");
    d.urlMarket = text(update.child(dev.c_str()));
    d.TypePopup = text(update.child("TypePopup"));
    d.blnVisibleTW = text(root.child("SNS").child("TW")) == "Y";
    const pugi::xml_node emergency = root.child("EmergencyNotice");
    d.emergencyOn = text(emergency.child(dev.c_str())) == "Y";
    d.Hold = text(emergency.child("Hold"));
    for (pugi::xml_node n = emergency.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        const std::string_view name = n.name();
        if (name == "Hold" || name == "G" || name == "I") continue;
        d.emergencyTexts.emplace_back(name, text(n));
    }
    d.Version = text(root.child("Version").child(dev.c_str()));
    // Nothing is written to out before this point, so a failed parse leaves the caller's record as
    // it was.
    out = std::move(d);
    return true;
}

std::array<unsigned long long, 3> versionParts(std::string_view version) {
    std::array<unsigned long long, 3> parts{0, 0, 0};
    for (size_t i = 0; i < parts.size(); ++i) {
        const size_t dot = version.find('.');
        std::string_view part = version.substr(0, dot);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t'))
            part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        unsigned long long v = 0;
        // A sign is not a digit, so "-1" reads as 0.
        const bool digits = !part.empty() && part.find_first_not_of("0123456789") == part.npos;
        if (digits) {
            const auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
            // A number too long to hold counts as the largest there is.
            if (ec == std::errc::result_out_of_range)
                v = std::numeric_limits<unsigned long long>::max();
        }
        parts[i] = v;
        if (dot == version.npos) break;
        version.remove_prefix(dot + 1);
    }
    return parts;
}

bool versionUpToDate(std::string_view game, std::string_view document) {
    // Arrays compare element by element as numbers: "1.10" is above "1.9.5" because 10 > 9
    // decides. An empty document version is 0.0.0, which no game version is below.
    return versionParts(game) >= versionParts(document);
}
