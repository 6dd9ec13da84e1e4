#include "platform/GameServiceView.h"

#include <cstdio>

namespace gs {

using namespace art::palette;

namespace {

// The drawn width of a line, near enough: the wide letters of Hangul, kana and Chinese
// take a full em, the others about six tenths of one.
float lineWidth(std::string_view text, float size) {
    float w = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Three-byte letters from U+1100 on are the wide ones.
        w += (n >= 3 && !(c == 0xE1 && static_cast<unsigned char>(text[i + 1]) < 0x84))
                 ? size
                 : size * 0.6f;
        i += n;
    }
    return w;
}

// Narrows a line to the width it has, never widening it.
void fitWidth(eng::TextField& t, float width) {
    const float w = lineWidth(t.text(), t.size);
    t.scaleX = t.scaleY = w > width ? width / w : 1;
}

}  // namespace

GameServiceView::GameServiceView()
    : btnClose(240, 84, kPink, "CLOSE"), txtTitle(52, kCyan), txtPlayer(28, kMuted) {
    name = "gameServiceView";
    shade_.rect(kNight, 0, 0, 720, 1280);
    // Neon corner brackets frame the screen.
    for (float x : {24.0f, 640.0f}) {
        for (float y : {24.0f, 1200.0f}) {
            frame_.rect(kCyan, x, y, 56, 6);
            frame_.rect(kCyan, x < 300 ? x : x + 50, y < 600 ? y : y - 50, 6, 56);
        }
    }
    addChild(shade_);
    addChild(frame_);
    txtTitle.bold = true;
    txtTitle.translated = true;
    txtTitle.maxWidth = 560;
    art::addText(*this, txtTitle, 360, 70);
    art::addText(*this, txtPlayer, 360, 140);
    for (Row& r : rows_) {
        // Board names and "cleared" are our words; the rest is the player's.
        r.name.translated = r.value.translated = true;
        r.box.addChild(r.back);
        r.box.addChild(r.pips);
        r.box.addChild(r.name);
        r.box.addChild(r.value);
        r.box.addChild(r.detail);
        r.box.visible = false;
        r.box.mouseEnabled = false;
        addChild(r.box);
    }
    btnClose.x = 360;
    btnClose.y = 1170;
    btnClose.onPress = [this](const eng::PointerEvent&) {
        if (onClose) onClose();
    };
    addChild(btnClose);
    // The view takes every press, so nothing below it is pressed while it is open.
    shade_.onPress = [](const eng::PointerEvent&) {};
}

// Goes through all the rows, not just count, so rows left over from a longer list are hidden and
// their old drawing is cleared before new marks are added.
void GameServiceView::layoutRows(int count, float top, float height, float gap) {
    for (int i = 0; i < kMaxAchievements; ++i) {
        Row& r = rows_[size_t(i)];
        r.box.visible = i < count;
        r.box.x = 60;
        r.box.y = top + float(i) * (height + gap);
        r.back.clear();
        r.pips.clear();
        art::roundRect(r.back, eng::Color::rgb(0x29e7ff, 90), 0, 0, 600, height, 18);
        art::roundRect(r.back, kPanel, 3, 3, 594, height - 6, 15);
    }
}

void GameServiceView::showBoards(const std::string& playerName,
                                 const std::vector<BoardLine>& lines) {
    txtTitle.setText("LEADERBOARDS");
    txtPlayer.setText(playerName);
    const int n = int(std::min<size_t>(lines.size(), kMaxBoards));
    layoutRows(n, 240, 180, 36);
    for (int i = 0; i < n; ++i) {
        Row& r = rows_[size_t(i)];
        // A podium mark in the accent colour of the board.
        const eng::Color accent = (i % 2) ? kPink : kLime;
        r.pips.rect(accent, 24, 110, 26, 44);
        r.pips.rect(accent, 54, 100, 26, 54);
        r.pips.rect(accent, 84, 124, 26, 30);
        r.name.size = 32;
        r.name.bold = false;
        r.name.x = 24;
        r.name.y = 26;
        r.name.setText(lines[size_t(i)].title);
        r.value.size = 48;
        r.value.x = 576;
        r.value.y = 96;
        r.value.color = kCyan;
        r.value.setText(lines[size_t(i)].value);
        fitWidth(r.value, 420);
        // The player's place under the board's name, beside the podium.
        const int rank = lines[size_t(i)].rank;
        r.detail.size = 24;
        r.detail.x = 24;
        r.detail.y = 66;
        r.detail.setText(playerName + (rank > 0 ? "  #" + std::to_string(rank) : "  -"));
        fitWidth(r.detail, 552);
    }
}

void GameServiceView::showAchievements(const std::string& playerName,
                                       const std::vector<Achievement>& list,
                                       const AchievementWording* wording) {
    txtTitle.setText("ACHIEVEMENTS");
    txtPlayer.setText(playerName);
    const int n = int(std::min<size_t>(list.size(), kMaxAchievements));
    layoutRows(n, 178, 80, 6);
    for (int i = 0; i < n; ++i) {
        const Achievement& a = list[size_t(i)];
        Row& r = rows_[size_t(i)];
        const std::string name = wording ? wording->achievementName(a.id) : std::string();
        r.name.size = 26;
        r.name.bold = true;
        r.name.x = 20;
        r.name.y = 8;
        r.name.setText(!name.empty() ? name : !a.name.empty() ? a.name : a.id);
        fitWidth(r.name, 300);
        r.detail.size = 21;
        r.detail.x = 20;
        r.detail.y = 46;
        r.detail.setText(wording ? wording->achievementTask(a.id) : std::string());
        fitWidth(r.detail, 560);
        const int total = a.incremental ? a.totalSteps : 1;
        const int done = a.unlocked ? total : (a.incremental ? a.currentSteps : 0);
        for (int s = 0; s < total && s < 10; ++s) {
            const float cx = 344 + float(s) * 24;
            if (s < done)
                r.pips.circle(a.unlocked ? kLime : kCyan, cx, 24, 9, 20);
            else
                r.pips.ring(kMuted, cx, 24, 9, 6, 20);
        }
        r.value.size = 24;
        r.value.x = 584;
        r.value.y = 10;
        r.value.color = a.unlocked ? kLime : kCyan;
        r.value.setText(a.unlocked ? std::string("CLEAR")
                                   : std::to_string(done) + " / " + std::to_string(total));
    }
}

std::vector<GameServiceView::RowTexts> GameServiceView::rowTexts() const {
    std::vector<RowTexts> out;
    for (const Row& r : rows_)
        if (r.box.visible) out.push_back({r.name.text(), r.value.text(), r.detail.text()});
    return out;
}

std::string formatBoardValue(long long value, int decimals, std::string_view unit) {
    char digits[32];
    // The sign is left out of the digits, otherwise grouping -123456 would put a comma right after
    // the minus.
    std::snprintf(digits, sizeof digits, "%lld", value < 0 ? -value : value);
    std::string whole(digits), frac;
    if (decimals > 0) {
        while (int(whole.size()) <= decimals) whole.insert(whole.begin(), '0');
        // Padding leaves at least one digit before the point: 5 with two decimals becomes "005",
        // then "0" and ".05". 12345 splits into "123" and ".45".
        frac = "." + whole.substr(whole.size() - size_t(decimals));
        whole.resize(whole.size() - size_t(decimals));
    }
    // Works from the right so positions still to come do not shift: 1234567 becomes 1234,567 and
    // then 1,234,567. Stopping at 0 avoids a leading comma.
    for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(size_t(i), ",");
    std::string out = (value < 0 ? "-" : "") + whole + frac;
    if (!unit.empty()) out += " " + std::string(unit);
    return out;
}

}  // namespace gs
