#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/NamedOperations.h"
#include "data/Info_LanguagePack.h"
#include "engine/Json.h"
#include "engine/LifetimeToken.h"
#include "engine/Worker.h"

class ShellServices;
struct AppContext;

// The language pack: keeps the chosen language, reads its texts from the language file
// on a worker and, back on the game thread, tells the start-up or the lobby.
class Info_Language : public ConfirmOwner {
  public:
    Info_Language();
    ~Info_Language() override;

    static constexpr const auto& NmList = kLanguageNames;
    static constexpr const auto& SectionList = kSectionNames;

    std::string Language{kNoLanguage};
    ::LanguagePack LanguagePack;
    // The file among the application's own files, and the words of our own art beside it.
    std::string fileXML, fileArtWords;
    // Writes the stored language back when a failed change is undone.
    std::function<void(std::string_view)> storeLanguage;

    // Where a finished load leads, as the shell sets it: the display names only (no
    // language chosen yet), or the texts of Language; and a change undone.
    std::function<void()> namesLoaded;
    std::function<void()> languageLoaded;
    std::function<void()> languageRestored;
    // Whether the start-up is still on: a load cancelled then has no texts to play with.
    std::function<bool()> startUpShown;

    void init(AppContext& context, ShellServices& launcher);
    void SelectLanguage(std::string_view lang = kNoLanguage);
    void LoadXML();

    // True when the texts of Language are the ones in memory.
    bool loaded() const { return Language != kNoLanguage && loadedLanguage_ == Language; }
    std::string_view text(std::string_view section, std::string_view key) const {
        return LanguagePack.text(section, key);
    }
    void dump(eng::Json& out) const;

  private:
    struct ReadResult {
        LanguageFileError error = LanguageFileError::None, artError = LanguageFileError::None;
        std::string bytes, reason, artBytes, artReason;
    };
    void XMLLoaded(ReadResult& read);
    void loadFailed(std::string_view title, const std::string& reason);
    void artWordsLoaded(const ReadResult& read);
    void loadRetry();
    void loadCancel();
    bool startingUp() const;

    AppContext* context_ = nullptr;
    ShellServices* Launcher = nullptr;
    std::unique_ptr<eng::Worker> worker_;
    std::string loadedLanguage_;  // whose sections are in memory; empty before the first
    // Completions of reads still queued when this object goes find it gone.
    eng::LifetimeToken alive_;
};
