#pragma once
#include <string_view>

class ConfirmOwner;

// The confirm dialog, as the launcher's objects open it: the owner's named operations
// answer its buttons.
class ConfirmDialog {
  public:
    virtual void confirmControl(ConfirmOwner& owner, std::string_view kind, std::string_view title,
                                std::string_view content, std::string_view fnOk,
                                std::string_view fnCancel = {}) = 0;
    // The dialog comes with the in-game module: before it has loaded there is none.
    virtual bool confirmReady() const = 0;

  protected:
    ~ConfirmDialog() = default;
};

// The busy overlay over everything while an answer is awaited.
class BusyOverlay {
  public:
    virtual void loadingControl(bool show) = 0;

  protected:
    ~BusyOverlay() = default;
};

// The texts of the language pack in use.
class LanguageTexts {
  public:
    virtual std::string_view languageText(std::string_view section, std::string_view key) const = 0;

  protected:
    ~LanguageTexts() = default;
};

// Addresses opened in the system's browser or store. When the machine has nothing to open
// one with, the player is told so in the game's own dialog, with the address to type.
class LinkOpener {
  public:
    // Web and store addresses.
    virtual void openLink(std::string_view url) = 0;
    // The game's own pages, named by its settings: their file: addresses too.
    virtual void openOwnPage(std::string_view url) = 0;

  protected:
    ~LinkOpener() = default;
};

// What the launcher's service and data objects ask of the shell around them.
class ShellServices : public ConfirmDialog,
                      public BusyOverlay,
                      public LanguageTexts,
                      public LinkOpener {
  protected:
    ~ShellServices() = default;
};

// How far the start-up has come, as the objects it waits for report it; the start-up
// chain shows each stage on the cover.
class StartUpProgress {
  public:
    enum class Stage {
        NoticeRequested,  // the notice document is asked for (again, after a delay)
        VersionChecked,   // the notice has been read; the version is compared
        NoticeHeld,       // an emergency notice holds the game at the cover
        SignInChoice,     // the cover offers the sign-in and the guest
        SigningIn,
        LeaderboardsLoading,
        AchievementsLoading
    };
    virtual void progress(Stage stage) = 0;

  protected:
    ~StartUpProgress() = default;
};

// The result screen, where the game service's submit and achievement updates end.
class ResultScreen {
  public:
    virtual bool resultShown() const = 0;
    // The current run's or sports game's Score, which the result submits.
    virtual double gameScore() const = 0;
    virtual void resultSubmitCom() = 0;
    virtual void resultACHCom() = 0;

  protected:
    ~ResultScreen() = default;
};
