#include "data/Info_LanguagePack.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <pugixml.hpp>

namespace {

// "Desc_" followed by a number: the only children a section's texts are read from.
bool isTextKey(std::string_view name) {
    constexpr std::string_view kPrefix = "Desc_";
    // A bare "Desc_" is refused too: "Desc_12" passes, "Desc_" and "Desc_1a" do not.
    if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) return false;
    for (char ch : name.substr(kPrefix.size()))
        if (ch < '0' || ch > '9') return false;
    return true;
}

// A null node, as a missing element gives, has no children and yields an empty section.
LanguagePack::Section readSection(const pugi::xml_node& node) {
    LanguagePack::Section section;
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() != pugi::node_element || !isTextKey(child.name())) continue;
        // The first of two equal keys counts, as a lookup by name would find it.
        section.emplace(child.name(), lineBreaksFromDollars(child.text().get()));
    }
    return section;
}

}  // namespace

std::string lineBreaksFromDollars(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch == '$') ch = '\r';
    return out;
}

std::string_view LanguagePack::text(std::string_view sectionName, std::string_view key) const {
    const Section* s = section(sectionName);
    if (!s) return {};
    const auto it = s->find(key);
    return it == s->end() ? std::string_view{} : std::string_view(it->second);
}

const LanguagePack::Section* LanguagePack::section(std::string_view name) const {
    // The display names live outside the sections map, so they are matched first.
    if (name == kSectionNames[0]) return &Name;
    const auto it = sections.find(name);
    return it == sections.end() ? nullptr : &it->second;
}

LanguageFileError readLanguageFile(const std::string& path, std::string& bytes,
                                   std::string& reason) {
    bytes.clear();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        // Saved at once, since building the message may change errno.
        const int err = errno;
        reason = path + ": " + std::strerror(err);
        return err == EACCES || err == EPERM ? LanguageFileError::Security : LanguageFileError::IO;
    }
    char chunk[16384];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        // Tested before the append, so bytes never grows past the limit; a file of exactly 1 MiB
        // still passes.
        if (bytes.size() + n > kMaxLanguageFileBytes) {
            bytes.clear();
            reason = path + ": larger than 1 MiB";
            return LanguageFileError::IO;
        }
        bytes.append(chunk, n);
    }
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
    if (std::ferror(file.get())) {
        bytes.clear();
        reason = path + ": read error";
        return LanguageFileError::IO;
    }
    return LanguageFileError::None;
}

bool parseLanguagePack(std::string_view bytes, std::string_view language, LanguagePack& pack,
                       std::string& reason, std::span<const std::string_view> sections) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        reason = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return false;
    }
    const pugi::xml_node root = doc.child("LanguagePack");
    if (!root || doc.document_element() != root) {
        reason = "the root element is not LanguagePack";
        return false;
    }
    LanguagePack::Section names;
    const pugi::xml_node nameNode = root.child("Name");
    for (std::string_view lang : kLanguageNames) {
        const std::string key(lang);
        names[key] = nameNode.child(key.c_str()).text().get();
    }
    pack.Name = std::move(names);
    if (language == kNoLanguage) return true;
    const pugi::xml_node block = root.child(std::string(language).c_str());
    for (size_t i = 1; i < sections.size(); ++i) {
        const std::string sectionName(sections[i]);
        pack.sections[sectionName] = readSection(block.child(sectionName.c_str()));
    }
    return true;
}

bool parseArtWords(std::string_view bytes, std::string_view language,
                   std::map<std::string, std::string, std::less<>>& words, std::string& reason) {
    LanguagePack english, chosen;
    if (!parseLanguagePack(bytes, "ENGLISH", english, reason, kArtSectionNames) ||
        !parseLanguagePack(bytes, language, chosen, reason, kArtSectionNames))
        return false;
    std::map<std::string, std::string, std::less<>> out;
    for (const auto& [name, section] : english.sections) {
        for (const auto& [key, wording] : section) {
            const std::string_view text = chosen.text(name, key);
            // A word not yet translated is drawn in English.
            if (!wording.empty() && !text.empty() && text != wording) out.emplace(wording, text);
        }
    }
    words = std::move(out);
    return true;
}
