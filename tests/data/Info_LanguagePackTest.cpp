/*
 * Checks the shipped language file and the parser that reads it. The first group loads the real
 * XML for each language and tests that the texts are complete, hold no leftover "$" and fit the
 * room they are shown in, measured with the game's font. The second group wraps small blocks in a
 * minimal file to pin down the parser's rules for gaps, entities, absent languages and broken
 * input. Both go through parseLanguagePack, which fills a pack, or returns false with a reason and
 * leaves the pack unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <utility>

#include "data/Info_LanguagePack.h"
#include "engine/sdl/SdlSupport.h"

namespace {

const std::string kShippedFile = std::string(ZV_SOURCE_DIR) + "/assets/info_language.xml";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

LanguagePack loadShipped(std::string_view language) {
    // The static reads the file once per test process; later calls parse the same bytes into a new
    // pack. A parse failure is recorded but does not stop the caller, which then gets the pack as
    // it stands.
    static const std::string bytes = readAll(kShippedFile);
    LanguagePack pack;
    std::string reason;
    EXPECT_TRUE(parseLanguagePack(bytes, language, pack, reason)) << reason;
    return pack;
}

std::string key(int n) {
    return "Desc_" + std::to_string(n);
}

// Splits at "\r" and keeps empty lines, so n breaks give n + 1 lines: "a\rb\r\rc" gives a, b, an
// empty line and c, and an empty text gives one empty line. The views point into the text passed
// in, which must outlive them.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t begin = 0;
    for (size_t end; (end = text.find('\r', begin)) != std::string_view::npos; begin = end + 1)
        lines.push_back(text.substr(begin, end - begin));
    lines.push_back(text.substr(begin));
    return lines;
}

// Every key the screens read, by section: Desc_1 up to this count.
const std::pair<std::string_view, int> kKeysPerSection[] = {
    {"Common", 5},  {"Games", 10}, {"ACH", 11}, {"SNS", 8},
    {"Setting", 6}, {"Lobby", 9},  {"Crt", 13}, {"Mini", 4},
};

TEST(LanguageFile, IsUtf8WithAByteOrderMark) {
    const std::string bytes = readAll(kShippedFile);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
}

TEST(LanguageFile, NamesEveryLanguageInItsOwnWords) {
    const std::pair<std::string_view, std::string_view> kDisplayNames[] = {
        {"KOREAN", "한국어"},        {"ENGLISH", "ENGLISH"}, {"FRENCH", "FRANÇAIS"},
        {"GERMAN", "DEUTSCH"},       {"SPANISH", "ESPAÑOL"}, {"JAPANESE", "日本語"},
        {"CHINESE", "中文(简体字)"},
    };
    const LanguagePack pack = loadShipped(kNoLanguage);
    ASSERT_EQ(pack.Name.size(), kLanguageNames.size());
    for (const auto& [language, shown] : kDisplayNames)
        EXPECT_EQ(pack.text("Name", language), shown) << language;
    EXPECT_TRUE(pack.sections.empty());  // no language chosen: only the names
}

TEST(LanguageFile, EveryLanguageHasEveryTextOfEverySection) {
    for (std::string_view language : kLanguageNames) {
        const LanguagePack pack = loadShipped(language);
        for (const auto& [section, count] : kKeysPerSection) {
            const LanguagePack::Section* texts = pack.section(section);
            ASSERT_NE(texts, nullptr) << language << " " << section;
            // The count is exact, so a key added to the file without raising the table fails just
            // as a missing one does.
            EXPECT_EQ(texts->size(), size_t(count)) << language << " " << section;
            for (int n = 1; n <= count; ++n) {
                const std::string_view text = pack.text(section, key(n));
                EXPECT_FALSE(text.empty()) << language << " " << section << "." << key(n);
                EXPECT_EQ(text.find('$'), std::string_view::npos)
                    << language << " " << section << "." << key(n);
            }
        }
        // A character's text is a title and one or two lines; a guide is a name and rules.
        for (int n = 1; n <= 13; ++n) {
            const size_t lines = linesOf(pack.text("Crt", key(n))).size();
            EXPECT_TRUE(lines == 2 || lines == 3) << language << " Crt." << key(n);
        }
        for (int n = 2; n <= 4; ++n)
            EXPECT_GE(linesOf(pack.text("Mini", key(n))).size(), 2u)
                << language << " Mini." << key(n);
        // Posting cancelled reads as posting failed.
        EXPECT_EQ(pack.text("SNS", "Desc_5"), pack.text("SNS", "Desc_4")) << language;
    }
}

TEST(LanguageFile, DollarSignsBecomeLineBreaks) {
    const LanguagePack pack = loadShipped("ENGLISH");
    EXPECT_EQ(pack.text("Common", "Desc_2"),
              "The network seems unstable.\rDo you want to try again?");
    EXPECT_EQ(pack.text("Common", "Desc_1"), "Do you want to quit the game?");
}

// Width in pixels of one line, as the renderer lays it out.
int lineWidth(eng::GlyphSource& font, std::string_view line, int size) {
    int width = 0;
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = line[i];
        // The lead byte tells how many continuation bytes follow: one from 0xC0, two from 0xE0,
        // three from 0xF0.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The mask keeps the lead byte's payload bits, and each continuation byte adds six more.
        // For "Ç", bytes C3 87, extra is 1: C3 & 1F is 3, and 3 << 6 | 7 is C7.
        uint32_t cp = extra ? c & (0x3F >> extra) : c;
        for (int k = 1; k <= extra && i + k < line.size(); ++k) cp = cp << 6 | (line[i + k] & 0x3F);
        i += 1 + extra;
        // A character without a glyph adds nothing to the width, so a text that fits is not
        // thereby shown to be drawable.
        if (const eng::Glyph* g = font.glyph(cp, size, false)) width += g->advance;
    }
    return width;
}

TEST(LanguageFile, EveryLineFitsWhereItIsShown) {
    std::string error;
    std::unique_ptr<eng::GlyphSource> font = eng::openFont(eng::kDefaultFontFamily, error);
    if (!font) GTEST_SKIP() << "the game's font is missing: " << error;
    struct Place {
        std::string_view section;
        int first, last;
        int size, width;  // the text's size and the room of its field
        size_t maxLines;
        std::string_view suffix;
    };
    // The dialog's content field: 30 px text in the 528 px inside its panel, six lines
    // above its buttons; a guide adds "*" round its first line, the mini-game question
    // three lines before its own.
    const Place kPlaces[] = {
        {"Common", 1, 3, 30, 528, 6, ""},        {"Games", 1, 10, 30, 528, 6, ""},
        {"SNS", 1, 6, 30, 528, 6, ""},           {"Lobby", 6, 6, 30, 528, 6, ""},
        {"Lobby", 9, 9, 30, 528, 6, ""},         {"Mini", 1, 1, 30, 528, 3, ""},
        {"Mini", 2, 4, 30, 500, 6, ""},          {"Common", 4, 5, 26, 520, 1, ""},
        {"Setting", 1, 6, 30, 440, 1, " : OFF"}, {"Lobby", 8, 8, 30, 620, 1, ""},
        {"Crt", 1, 13, 26, 560, 3, ""},
    };
    for (std::string_view language : kLanguageNames) {
        const LanguagePack pack = loadShipped(language);
        for (const Place& p : kPlaces)
            for (int n = p.first; n <= p.last; ++n) {
                const std::vector<std::string_view> lines = linesOf(pack.text(p.section, key(n)));
                EXPECT_LE(lines.size(), p.maxLines)
                    << language << " " << p.section << "." << key(n);
                for (std::string_view line : lines) {
                    // The suffix counts against the same width: a setting's name has to leave room
                    // for " : OFF" in its 440 px.
                    const std::string shown = std::string(line) + std::string(p.suffix);
                    EXPECT_LE(lineWidth(*font, shown, p.size), p.width)
                        << language << " " << p.section << "." << key(n) << ": " << shown;
                }
            }
    }
}

// A small file in the shipped shape, for the parser's rules.
LanguagePack parse(const std::string& block, std::string_view language = "ENGLISH") {
    // The block always sits under ENGLISH next to a single display name, so tests can check both
    // the texts and the Name section.
    const std::string xml = "<LanguagePack><Name><ENGLISH>ENGLISH</ENGLISH></Name><ENGLISH>" +
                            block + "</ENGLISH></LanguagePack>";
    LanguagePack pack;
    std::string reason;
    EXPECT_TRUE(parseLanguagePack(xml, language, pack, reason)) << reason;
    return pack;
}

TEST(LanguagePackParser, TakesKeysByNameSoGapsKeepTheirKeys) {
    const LanguagePack pack =
        parse("<Common><Desc_1>a</Desc_1><Desc_2>b</Desc_2><Desc_4>d</Desc_4></Common>");
    // Desc_4 keeps its key although it is the third element; numbering by position would put "d"
    // under Desc_3. Absent keys and an unknown section read as empty text, not as an error.
    EXPECT_EQ(pack.text("Common", "Desc_4"), "d");
    EXPECT_EQ(pack.text("Common", "Desc_3"), "");
    EXPECT_EQ(pack.text("Common", "Desc_5"), "");
    EXPECT_EQ(pack.text("Nowhere", "Desc_1"), "");
}

TEST(LanguagePackParser, LineBreaksAndPlainTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"$", "\r"}, {"plain", "plain"},          {"a$b$$c", "a\rb\r\rc"}, {"&lt;$&amp;", "<\r&"},
        {"", ""},    {"<![CDATA[x$y]]>", "x\ry"},
    };
    // Entities and CDATA are resolved as well as the breaks, and two "$" in a row make two breaks,
    // so an empty line survives.
    for (const auto& [raw, text] : cases) {
        const LanguagePack pack = parse(std::string("<SNS><Desc_1>") + raw + "</Desc_1></SNS>");
        EXPECT_EQ(pack.text("SNS", "Desc_1"), text) << raw;
    }
}

TEST(LanguagePackParser, AMissingBlockGivesEmptySectionsAndEmptyKeepsThem) {
    // One pack goes through three parses, because what a later parse keeps or clears shows only on
    // texts already loaded.
    LanguagePack pack = parse("<Lobby><Desc_9>go</Desc_9></Lobby>");
    EXPECT_EQ(pack.text("Lobby", "Desc_9"), "go");
    std::string reason;
    // Choosing no language reads only the names: the texts in memory stay.
    ASSERT_TRUE(
        parseLanguagePack("<LanguagePack><Name/></LanguagePack>", kNoLanguage, pack, reason));
    EXPECT_EQ(pack.text("Lobby", "Desc_9"), "go");
    EXPECT_EQ(pack.text("Name", "ENGLISH"), "");
    // A language without a block empties every section.
    ASSERT_TRUE(parseLanguagePack("<LanguagePack/>", "KOREAN", pack, reason));
    // The sections are present but empty, one fewer than kSectionNames because the display names
    // are kept in the pack's own Name member. A new pack parsed with no language has no sections
    // at all.
    EXPECT_EQ(pack.sections.size(), kSectionNames.size() - 1);
    EXPECT_EQ(pack.text("Lobby", "Desc_9"), "");
}

TEST(LanguagePackParser, AMalformedFileLeavesThePackAsItWas) {
    const char* kBroken[] = {
        "",
        "\xEF\xBB\xBF",
        "<LanguagePack><Name></LanguagePack>",
        "<LanguagePack><ENGLISH><Common><Desc_1>cut off",
        "<Other><ENGLISH/></Other>",
        "just text",
    };
    for (const char* xml : kBroken) {
        // Each round starts from a loaded pack, so a parser that wrote before the whole file was
        // accepted would show: the cut-off case carries its own Common.Desc_1.
        LanguagePack pack = parse("<Common><Desc_1>kept</Desc_1></Common>");
        std::string reason;
        EXPECT_FALSE(parseLanguagePack(xml, "ENGLISH", pack, reason)) << xml;
        EXPECT_FALSE(reason.empty()) << xml;
        EXPECT_EQ(pack.text("Common", "Desc_1"), "kept") << xml;
        EXPECT_EQ(pack.text("Name", "ENGLISH"), "ENGLISH") << xml;
    }
}

// Cut and scrambled copies of the shipped file either parse or fail cleanly; whatever
// loads still holds no "$".
TEST(LanguagePackParser, SurvivesCutAndScrambledFiles) {
    const std::string shipped = readAll(kShippedFile);
    // A fixed seed makes the same damage on each run, so a failure can be repeated.
    std::mt19937 random(20261224);
    auto check = [](const std::string& bytes, std::string_view language) {
        LanguagePack pack;
        std::string reason;
        // A refusal is a valid result here; getting through the damaged input without a crash is
        // the main point.
        if (!parseLanguagePack(bytes, language, pack, reason)) return;
        for (const auto& [name, texts] : pack.sections)
            for (const auto& [k, text] : texts) ASSERT_EQ(text.find('$'), std::string::npos);
    };
    // Cuts at 0, 89, 178 bytes and so on, so the first input is empty and a cut can land inside a
    // tag or a multi-byte character.
    for (size_t cut = 0; cut < shipped.size(); cut += 89) check(shipped.substr(0, cut), "FRENCH");
    for (int round = 0; round < 400; ++round) {
        std::string bytes = shipped;
        // One to eight random bytes are overwritten in a fresh copy, so damage does not add up
        // over the 400 rounds.
        for (int flips = 1 + int(random() % 8); flips > 0; --flips)
            bytes[random() % bytes.size()] = char(random() % 256);
        check(bytes, kLanguageNames[random() % kLanguageNames.size()]);
    }
}

}  // namespace
