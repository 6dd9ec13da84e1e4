#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "art/CrtArt.h"
#include "core/Roster.h"
#include "engine/Bitmap.h"
#include "engine/TextInput.h"
#include "look/Style.h"

namespace art {

// A lobby or result button: frame 1 "READY", then "TOUCH", a press pulse that ends back
// on "READY". `face` and `txtBox` are drawn around the button's centre.
class LobbyBtnArt : public eng::Clip {
  public:
    LobbyBtnArt(float radius, eng::Color color, std::string_view caption);
    eng::Shape face;
    eng::TextField txtBox;

  protected:
    void showFrame(int frame) override;
};

// An inner clip whose frames are named states, each with its own caption and colour.
class StateMcArt : public eng::Clip {
  public:
    struct State {
        std::string_view label, caption;
        eng::Color color;
    };
    StateMcArt(std::initializer_list<State> states, float size);
    eng::TextField txtBox;

  protected:
    void showFrame(int frame) override;

  private:
    std::array<State, 2> states_;
};

// START / RANDOM, with the mini-game badge.
class StartBtnArt : public LobbyBtnArt {
  public:
    StartBtnArt();
    StateMcArt mc;
    eng::Container iconMini;

  private:
    eng::Shape badge_;
    eng::TextField badgeText_;
};

// The mini-game entry with its price.
class MiniBtnArt : public LobbyBtnArt {
  public:
    MiniBtnArt();
    eng::Container mc;
    eng::TextField txtPrice;

  private:
    eng::Shape coin_;
};

// Leaderboard and achievements: the platform's icon in states "G" and "I".
class ServiceBtnArt : public LobbyBtnArt {
  public:
    ServiceBtnArt(std::string_view caption, bool trophy);
    StateMcArt mc;

  private:
    eng::Shape icon_;
};

// One character's photo, its runner as the run draws it: "FALSE" a dark silhouette,
// "TRUE" the runner in its colours.
class PhotoArt : public eng::Clip {
  public:
    explicit PhotoArt(int slot);
    const eng::TextField& numberText() const { return number_; }

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape frame_;
    CrtArt picture_, shadow_;
    eng::TextField number_;
};

// The character carousel: the photo strip between two arrows.
class ListCaseArt : public eng::Container {
  public:
    ListCaseArt();
    // Photos fade out towards the arrows, by where the strip stands now.
    void fadePhotos();
    const eng::Shape& focusRing() const { return focus_; }
    eng::Container photoCase;
    std::array<std::unique_ptr<PhotoArt>, kRosterSize> photos;
    LobbyBtnArt btnL, btnR;

  private:
    eng::Shape back_, focus_;
};

// The character info box.
class InfoBoxArt : public eng::Container {
  public:
    InfoBoxArt();
    eng::TextField txtTitle, txtDesc;

  private:
    eng::Shape panel_;
};

class LogoArt : public eng::Container {
  public:
    LogoArt();
    eng::TextField txtBox;

  private:
    eng::Shape panel_;
    eng::TextField name_;
};

// The new-best stamp: 1 rest, "ON" 2..24, the slam lands on 15.
class StampArt : public eng::Clip {
  public:
    StampArt();

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape ink_;
    eng::TextField text_;
};

// The share bubble's choices: "G" Facebook and Twitter, "I" also Sina Weibo.
class SharePanelArt : public eng::Clip {
  public:
    SharePanelArt();
    LobbyBtnArt btnFb, btnTw, btnWb;

  protected:
    void showFrame(int frame) override;
};

// The share bubble: 1 closed, "ON" 2..15 opening, "READY" 16 open, "POPUP_FB" 17 the
// Facebook post editor.
class BubbleSNSArt : public eng::Clip {
  public:
    BubbleSNSArt();
    SharePanelArt mc;
    eng::Container editor;
    eng::TextInput txtDesc;
    eng::Shape txtDescBack;  // the field's box, which takes presses as the text does
    eng::Container photoCase;
    LobbyBtnArt btnPost, btnClose;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Shape bubble_, editorPanel_, photoFrame_;
};

// The lobby and the result screen, two halves of one clip of 60 frames:
// 1 rest; "ON_LOBBY" 2..14 entry; "OFF_LOBBY" 15..25 exit; "READY_RESULT" 26;
// "ON_RESULT" 27..38 entry; "OFF_RESULT" 39..60 exit.
class LobbyArt : public eng::Clip {
  public:
    LobbyArt();

    // Lobby half.
    ListCaseArt listCase;
    InfoBoxArt infoBox;
    StartBtnArt btnStart;
    MiniBtnArt btnMini;
    ServiceBtnArt btnLB, btnACH;
    LobbyBtnArt btnAD, btnSetting;
    LogoArt mcLogo;

    // Result half.
    LobbyBtnArt btnHome, btnRestart, btnShare, btnReview;
    std::array<eng::Shape, 3> mcTapes;
    // The panel framing a run's score, or lower by kMiniResultDrop a sports game's box.
    eng::Shape resultFrame;
    StampArt mcStamp;
    BubbleSNSArt mcBubbleSNS;

  protected:
    void showFrame(int frame) override;

  private:
    eng::Container lobbyHalf_, resultHalf_;
    eng::Shape resultPanel_;
};

}  // namespace art
