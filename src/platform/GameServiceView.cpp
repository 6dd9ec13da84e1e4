#include "platform/GameServiceView.h"

#include <cstdio>

namespace gs {

using namespace art::palette;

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
        r.pips.rect(accent, 54, 90, 26, 64);
        r.pips.rect(accent, 84, 124, 26, 30);
        r.name.size = 32;
        r.name.x = 24;
        r.name.y = 26;
        r.name.setText(lines[size_t(i)].title);
        r.value.size = 48;
        r.value.x = 576;
        r.value.y = 96;
        r.value.setText(lines[size_t(i)].value);
    }
}

void GameServiceView::showAchievements(const std::string& playerName,
                                       const std::vector<Achievement>& list) {
    txtTitle.setText("ACHIEVEMENTS");
    txtPlayer.setText(playerName);
    const int n = int(std::min<size_t>(list.size(), kMaxAchievements));
    layoutRows(n, 186, 70, 10);
    for (int i = 0; i < n; ++i) {
        const Achievement& a = list[size_t(i)];
        Row& r = rows_[size_t(i)];
        r.name.size = 28;
        r.name.x = 24;
        r.name.y = 18;
        r.name.setText(a.name.empty() ? a.id : a.name);
        const int total = a.incremental ? a.totalSteps : 1;
        const int done = a.unlocked ? total : (a.incremental ? a.currentSteps : 0);
        for (int s = 0; s < total && s < 10; ++s) {
            const float cx = 330 + float(s) * 30;
            if (s < done)
                r.pips.circle(a.unlocked ? kLime : kCyan, cx, 35, 11, 20);
            else
                r.pips.ring(kMuted, cx, 35, 11, 7, 20);
        }
        r.value.size = 26;
        r.value.x = 584;
        r.value.y = 20;
        r.value.color = kLime;
        r.value.setText(a.unlocked ? "CLEAR" : "");
    }
}

std::string formatBoardValue(long long value, int decimals, std::string_view unit) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld", value < 0 ? -value : value);
    std::string whole(digits), frac;
    if (decimals > 0) {
        while (int(whole.size()) <= decimals) whole.insert(whole.begin(), '0');
        frac = "." + whole.substr(whole.size() - size_t(decimals));
        whole.resize(whole.size() - size_t(decimals));
    }
    for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(size_t(i), ",");
    std::string out = (value < 0 ? "-" : "") + whole + frac;
    if (!unit.empty()) out += " " + std::string(unit);
    return out;
}

}  // namespace gs
