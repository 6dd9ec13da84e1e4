#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "data/Info_LanguagePack.h"
#include "support/GameApp.h"

namespace {

const std::string kWordsFile = std::string(ZV_SOURCE_DIR) + "/assets/info_language_art.xml";
const std::string kPackFile = std::string(ZV_SOURCE_DIR) + "/assets/info_language.xml";

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

LanguagePack loadWords(std::string_view language) {
    static const std::string bytes = readAll(kWordsFile);
    LanguagePack pack;
    std::string reason;
    EXPECT_TRUE(parseLanguagePack(bytes, language, pack, reason, kArtSectionNames)) << reason;
    return pack;
}

TEST(ArtWordsFile, HasTheLanguageFilesShapeAndEveryWordInEveryLanguage) {
    const std::string bytes = readAll(kWordsFile);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    const LanguagePack english = loadWords("ENGLISH");
    for (std::string_view language : kLanguageNames) {
        const LanguagePack pack = loadWords(language);
        EXPECT_FALSE(pack.Name.at(std::string(language)).empty()) << language;
        for (size_t s = 1; s < kArtSectionNames.size(); ++s) {
            const std::string_view section = kArtSectionNames[s];
            const LanguagePack::Section* words = pack.section(section);
            ASSERT_NE(words, nullptr) << language << " " << section;
            const LanguagePack::Section& keys = *english.section(section);
            EXPECT_FALSE(keys.empty()) << section;
            EXPECT_EQ(words->size(), keys.size()) << language << " " << section;
            for (size_t n = 1; n <= keys.size(); ++n) {
                const std::string key = "Desc_" + std::to_string(n);
                EXPECT_FALSE(pack.text(section, key).empty())
                    << language << " " << section << "." << key;
            }
        }
    }
}

// Words are found by their English: one wording is one word, and none of them is a text
// the game must keep as it is (a text of the language pack, in any language, or a fixed
// caption), which a field marked for translation could otherwise show translated.
TEST(ArtWordsFile, EachEnglishWordingIsOneWordAndNoneIsATextKeptAsItIs) {
    const LanguagePack english = loadWords("ENGLISH");
    std::set<std::string> wordings;
    for (const auto& [section, words] : english.sections)
        for (const auto& [key, wording] : words)
            EXPECT_TRUE(wordings.insert(wording).second) << section << "." << key << " " << wording;

    const std::string_view kKeptAsTheyAre[] = {
        "OK",         "CANCEL",     "GO!",     "START",       "RANDOM",   "BEST SCORE",
        "RESULT",     "YOUR BEST",  "FOUL !!", "BEST !!!",    "TIMES UP", "RECORD",
        "SPEED",      "TIME LIMIT", "PERFECT", "OOPS",        "FOUL",     "INFINITE",
        "DO NOT EAT", "EXIT...?",   "ZORVANE", "DoVo ROZUDA", "DOVO",     "IMPOSSIBLE",
        "ALERT",      "SORRY...",   "NOTICE",  "Facebook",    "Twitter",  "Weibo"};
    for (std::string_view kept : kKeptAsTheyAre)
        EXPECT_EQ(wordings.count(std::string(kept)), 0u) << kept;

    const std::string pack = readAll(kPackFile);
    for (std::string_view language : kLanguageNames) {
        LanguagePack texts;
        std::string reason;
        ASSERT_TRUE(parseLanguagePack(pack, language, texts, reason)) << reason;
        for (const auto& [section, keys] : texts.sections)
            for (const auto& [key, text] : keys)
                EXPECT_EQ(wordings.count(text), 0u) << language << " " << section << "." << key;
    }
}

TEST(ArtWords, AreEachWordingsTranslationAndLeaveOutWhatReadsTheSame) {
    const std::string xml =
        "<LanguagePack><Name><ENGLISH>ENGLISH</ENGLISH></Name>"
        "<ENGLISH><Menu><Desc_1>HOME</Desc_1><Desc_2>MINI</Desc_2><Desc_3>NEW$BEST</Desc_3>"
        "<Desc_4>SHARE</Desc_4></Menu></ENGLISH>"
        "<KOREAN><Menu><Desc_1>홈</Desc_1><Desc_2>MINI</Desc_2><Desc_3>신$기록</Desc_3>"
        "<Desc_4></Desc_4></Menu></KOREAN></LanguagePack>";
    std::map<std::string, std::string, std::less<>> words;
    std::string reason;
    ASSERT_TRUE(parseArtWords(xml, "KOREAN", words, reason)) << reason;
    const std::map<std::string, std::string, std::less<>> expected = {{"HOME", "홈"},
                                                                      {"NEW\rBEST", "신\r기록"}};
    EXPECT_EQ(words, expected);
    ASSERT_TRUE(parseArtWords(xml, "ENGLISH", words, reason));
    EXPECT_TRUE(words.empty());
    EXPECT_FALSE(parseArtWords("<LanguagePack>", "KOREAN", words, reason));
}

// A marked field on the real app's stage, as the art's captions are.
struct MarkedWords : testing::Test {
    void SetUp() override {
        caption.translated = true;
        caption.setText("PAUSE");
        plain.setText("PAUSE");
        app.stage().addChild(caption);
        app.stage().addChild(plain);
    }
    void TearDown() override {
        app.stage().removeChild(caption);
        app.stage().removeChild(plain);
    }
    void select(std::string_view language) {
        app.shell().infoLanguage().SelectLanguage(language);
        app.tick();
    }
    GameApp app;
    eng::TextField caption, plain;
};

TEST_F(MarkedWords, ShowTheChosenLanguageAndChangeWithIt) {
    const struct {
        std::string_view language, shown;
    } kCases[] = {{"KOREAN", "일시 정지"},
                  {"JAPANESE", "ポーズ"},
                  {"SPANISH", "PAUSA"},
                  {"ENGLISH", "PAUSE"},
                  {"CHINESE", "暂停"}};
    for (const auto& c : kCases) {
        select(c.language);
        EXPECT_EQ(caption.shown(), c.shown) << c.language;
        EXPECT_EQ(caption.text(), "PAUSE") << "the field keeps its English";
        EXPECT_EQ(plain.shown(), "PAUSE") << "an unmarked field is drawn as set";
    }
    // Off the stage there is no language: the English.
    select("KOREAN");
    app.stage().removeChild(caption);
    EXPECT_EQ(caption.shown(), "PAUSE");
    app.stage().addChild(caption);
    EXPECT_EQ(caption.shown(), "일시 정지");
}

TEST_F(MarkedWords, AWordsFileThatCannotBeReadLeavesTheArtInEnglishAndThePackLoaded) {
    select("KOREAN");
    for (const char* broken : {"/missing.xml", "/broken.xml"}) {
        SCOPED_TRACE(broken);
        TempDir dir;
        std::ofstream(dir.path + "/broken.xml") << "<LanguagePack><KOREAN>";
        app.shell().infoLanguage().fileArtWords = dir.path + broken;
        select("JAPANESE");
        EXPECT_TRUE(app.shell().infoLanguage().loaded());
        EXPECT_FALSE(app.ingame().popupConfirm().blnUse) << "no dialog for our own words";
        EXPECT_EQ(app.shell().languageText("Common", "Desc_1").empty(), false);
        EXPECT_EQ(caption.shown(), "PAUSE");
    }
}

}  // namespace
