/*
 * Checks how a notice in XML is read for one platform and how its version is compared with the
 * game's. parseNoticeDocument fills a NoticeDocument, or returns false when the text is not well
 * formed; versionUpToDate, emergencyText, transLineBreak and isWebAddress then work on the fields.
 * Small documents written here pin down single rules, the shipped file is held against the version
 * of the build, and the last test sends randomly damaged documents through the same calls.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "data/Info_UserData.h"
#include "shell/Info_SVR_Document.h"
#include "shell/Launcher_Controller.h"

namespace {

// Reads in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which the parser rejects, so a wrong path shows up as a failed parse.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The compiler joins the two literals, so ZV_RESOURCE_DIR has to be defined as a quoted string.
const std::string kShippedNotice = ZV_RESOURCE_DIR "/notice/XML/ZRV/info_notice.xml";

TEST(VersionCheck, ComparesMajorThenMinorThenPatch) {
    struct Case {
        const char* game;
        const char* document;
        bool upToDate;
    };
    // True means the game is not older than the document. Parts are compared as numbers from the
    // left and the first difference decides: for 1.1.0 against 1.0.5 the middle part, 1 over 0,
    // settles it and the 5 no longer matters. A part with a stray character counts as 0 as a
    // whole, so 1.0.28b is 1.0.0 and not 1.0.28, and the empty part in 1..28 makes it 1.0.28,
    // which is newer than 1.0.27.
    const Case cases[] = {
        {"1.0.27", "1.0.27", true},     // equal
        {"1.0.27", "1.0.28", false},    // older patch
        {"1.0.27", "1.0.26", true},     // newer patch
        {"1.0.27", "1.1.0", false},     // older minor
        {"1.1.0", "1.0.5", true},       // newer minor beats a larger patch
        {"1.0.27", "2.0.0", false},     // older major
        {"1.0.27", "0.9.30", true},     // newer major beats larger minor and patch
        {"1.0.27", "0.0.30", true},     //
        {"1.0.27", "1.0", true},        // a missing part is 0
        {"1.0.0", "1.0", true},         //
        {"1.0.27", "2", false},         //
        {"2", "1.9.9", true},           //
        {"1.0.27", "", true},           // no version at all: 0.0.0
        {"1.0.27", " 1.0.28 ", false},  // spaces around the parts are trimmed
        {"1.0.27", "1 . 0 . 27", true},
        {"1.0.27", "1.0.x", true},  // a part that is not a number is 0
        {"1.0.27", "1.0.28b", true},
        {"1.0.27", "1.0.-3", true},
        {"1.0.27", "x.y.z", true},
        {"1.0.27", "1.0.27.99", true},                  // only three parts count
        {"1.0.27", "1.0.99999999999999999999", false},  // too long to hold is still newer
        {"1.0.27", "1..28", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(versionUpToDate(c.game, c.document), c.upToDate)
            << "game " << c.game << ", document '" << c.document << "'";
}

TEST(NoticeDocument, ReadsTheElementsOfOnePlatform) {
    const std::string xml = R"(<?xml version="1.0"?>
<Notice>
  <UpdateNotice><G>https://store.example/g</G><I>https://store.example/i</I>
    <TypePopup>ALERT</TypePopup></UpdateNotice>
  <SNS><TW>Y</TW></SNS>
  <EmergencyNotice><G>N</G><I>Y</I><Hold>Y</Hold>
    <ENGLISH>Closed$today</ENGLISH><KOREAN>오늘 휴무</KOREAN></EmergencyNotice>
  <Version><G>1.0.30</G><I>2.0.0</I></Version>
</Notice>)";
    NoticeDocument g, i;
    // The same text is read twice, and the letter picks the child element for the market address,
    // the emergency switch and the version. TypePopup and Hold have no such children and serve
    // both platforms.
    ASSERT_TRUE(parseNoticeDocument(xml, "G", g));
    ASSERT_TRUE(parseNoticeDocument(xml, "I", i));
    EXPECT_EQ(g.urlMarket, "https://store.example/g");
    EXPECT_EQ(i.urlMarket, "https://store.example/i");
    EXPECT_EQ(g.TypePopup, "ALERT");
    EXPECT_TRUE(g.blnVisibleTW);
    EXPECT_FALSE(g.emergencyOn);
    EXPECT_TRUE(i.emergencyOn);
    EXPECT_EQ(g.Hold, "Y");
    EXPECT_EQ(g.Version, "1.0.30");
    EXPECT_EQ(i.Version, "2.0.0");
    EXPECT_EQ(g.emergencyText("KOREAN"), "오늘 휴무");
    // A language without its own element falls back to the English text. The dollar sign is still
    // in it, because the parser leaves line breaks to transLineBreak.
    EXPECT_EQ(g.emergencyText("FRENCH"), "Closed$today");
}

TEST(NoticeDocument, MissingElementsReadAsNothing) {
    NoticeDocument d;
    ASSERT_TRUE(parseNoticeDocument("<Notice><SNS><TW>N</TW></SNS></Notice>", "G", d));
    EXPECT_EQ(d.urlMarket, "");
    EXPECT_FALSE(d.blnVisibleTW);
    EXPECT_FALSE(d.emergencyOn);
    // The fallback has nothing to fall back on here, so the text is empty.
    EXPECT_EQ(d.emergencyText("ENGLISH"), "");
    // Without a version element the document counts as 0.0.0, so its absence never makes the game
    // look outdated.
    EXPECT_TRUE(versionUpToDate("1.0.27", d.Version));
}

TEST(NoticeDocument, RejectsWhatIsNotWellFormed) {
    // One flaw is enough to refuse a whole document. The third row holds a complete version number
    // but leaves its Version element open, and the sixth has two root elements.
    const char* bad[] = {
        "",
        "not xml at all",
        "<Notice><Version><G>1.0.27</G></Notice>",
        "<Notice>",
        "<Notice></Other>",
        "<Notice/><Notice/>",
        "<Notice><A></B></Notice>",
        "<Notice a='1></Notice>",
    };
    for (const char* xml : bad) {
        NoticeDocument d;
        EXPECT_FALSE(parseNoticeDocument(xml, "G", d)) << xml;
    }
}

// The shipped notice names the version of this very build, so a fresh install without a
// network counts as up to date.
TEST(NoticeDocument, TheShippedNoticeNamesThisBuild) {
    NoticeDocument d;
    ASSERT_TRUE(parseNoticeDocument(readFile(kShippedNotice), "G", d));
    // The version stands in three places: the shipped notice, Info_UserData and the project line
    // of CMakeLists.txt. They have to be changed together or this test fails.
    EXPECT_EQ(d.Version, Info_UserData().Ver);
    std::smatch m;
    // The text needs a named variable, because the match results in m point into it and are read
    // after the search.
    const std::string cmake = readFile(ZV_SOURCE_DIR "/CMakeLists.txt");
    ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(zorvane VERSION ([0-9.]+))")));
    EXPECT_EQ(d.Version, m[1].str());
    EXPECT_FALSE(d.emergencyOn);
    EXPECT_EQ(d.TypePopup, "CONFIRM");
    EXPECT_TRUE(d.blnVisibleTW);
    EXPECT_TRUE(eng::isWebAddress(d.urlMarket));
    NoticeDocument ios;
    ASSERT_TRUE(parseNoticeDocument(readFile(kShippedNotice), "I", ios));
    // Both platforms must ship with the same version, since the build has only one.
    EXPECT_EQ(ios.Version, d.Version);
}

// Mutations of real documents: the reader and everything the check does with what it
// read must hold up against any bytes the server sends.
TEST(NoticeDocumentFuzz, SurvivesMutatedDocuments) {
    const std::vector<std::string> seeds = {
        readFile(kShippedNotice),
        "<Notice><EmergencyNotice><G>Y</G><Hold>N</Hold><ENGLISH>a$b</ENGLISH><KOREAN>"
        "<![CDATA[x]]></KOREAN></EmergencyNotice><Version><G> 1.0.28 </G></Version></Notice>",
    };
    // The pieces are chosen to upset a parser: half-open markup, odd character references, bytes
    // that are not UTF-8 and an overlong number. The zero byte is built with a count because a
    // plain literal would end at it and give an empty string.
    const std::string tokens[] = {"<",         ">",
                                  "</",        "/>",
                                  "&amp;",     "&#0;",
                                  "&#x1F;",    "<![CDATA[",
                                  "]]>",       "<!--",
                                  "-->",       "$",
                                  "<Version>", "<G>",
                                  "</G>",      "<?xml?>",
                                  ".",         "99999999999999999999",
                                  "\xff\xfe",  std::string(1, '\0'),
                                  "<ENGLISH>", "<!DOCTYPE a [<!ENTITY b 'c'>]>"};
    // The fixed seed makes a run of the same build repeat the same documents, so a failure can be
    // reproduced.
    std::mt19937 rng(20261224);
    int wellFormed = 0;
    for (int i = 0; i < 300000; ++i) {
        std::string doc = seeds[rng() % seeds.size()];
        const int edits = 1 + int(rng() % 6);
        // An erase or a cut at position 0 can leave nothing. The loop stops then, since the next
        // step takes a remainder by the document's size and that must not be zero.
        for (int e = 0; e < edits && !doc.empty(); ++e) {
            const size_t at = rng() % doc.size();
            switch (rng() % 5) {
                case 0:
                    doc[at] = char(rng());
                    break;
                case 1:
                    doc.erase(at, 1 + rng() % 16);
                    break;
                case 2:
                    doc.insert(at, tokens[rng() % std::size(tokens)]);
                    break;
                case 3:
                    // Copies 1 to 32 bytes of the document to another place in it, which yields
                    // repeated or wrongly nested elements. substr returns a separate string, so
                    // inserting into the same document is sound.
                    doc.insert(at, doc.substr(rng() % doc.size(), 1 + rng() % 32));
                    break;
                default:
                    doc.resize(at);
                    break;
            }
        }
        NoticeDocument d;
        if (!parseNoticeDocument(doc, "G", d)) continue;
        ++wellFormed;
        // The results are dropped on purpose: the test is that these calls return at all, whatever
        // the fields hold.
        versionUpToDate("1.0.27", d.Version);
        Launcher_Controller::transLineBreak(d.emergencyText("KOREAN"));
        eng::isWebAddress(d.urlMarket);
    }
    EXPECT_GT(wellFormed, 100);  // the mutations also reach past the XML reader
}

}  // namespace
