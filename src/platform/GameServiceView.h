#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "look/Style.h"
#include "platform/GameService.h"

namespace gs {

// The local game service's own full-screen views of the boards and the achievements,
// drawn above the game as a phone's service views are. One object, refilled each time.
class GameServiceView : public eng::Container {
  public:
    static constexpr int kMaxBoards = 4;
    static constexpr int kMaxAchievements = 11;

    struct BoardLine {
        std::string title;
        std::string value;  // already formatted, "-" without an entry
        int rank = 0;       // the player's place on the board, 0 without an entry
    };

    GameServiceView();

    void showBoards(const std::string& playerName, const std::vector<BoardLine>& lines);
    void showAchievements(const std::string& playerName, const std::vector<Achievement>& list,
                          const AchievementWording* wording = nullptr);

    std::function<void()> onClose;  // the close button
    art::PushButton btnClose;
    eng::TextField txtTitle, txtPlayer;

  private:
    struct Row {
        eng::Container box;
        eng::Shape back, pips;
        eng::TextField name{30, art::palette::kInk, eng::Align::Left};
        eng::TextField value{34, art::palette::kCyan, eng::Align::Right};
        // The board's player and place, or what the achievement asks.
        eng::TextField detail{22, art::palette::kMuted, eng::Align::Left};
    };

  public:
    // A row's texts, for tests and the dump: its name, value and detail line.
    struct RowTexts {
        std::string name, value, detail;
    };
    std::vector<RowTexts> rowTexts() const;

  private:
    void layoutRows(int count, float top, float height, float gap);

    eng::Shape shade_, frame_;
    std::array<Row, kMaxAchievements> rows_;
};

// "1,234 m" and the like: a board's value with its decimals and unit.
std::string formatBoardValue(long long value, int decimals, std::string_view unit);

}  // namespace gs
