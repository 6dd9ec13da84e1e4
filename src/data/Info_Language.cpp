#include "data/Info_Language.h"

#include <cstdio>

#include "core/AppContext.h"
#include "core/ShellServices.h"
#include "engine/Platform.h"

namespace {

constexpr std::string_view kLoadFailedText =
    "Failed to load a language pack...\rDo you want to try again?";

}  // namespace

Info_Language::Info_Language() {
    operations_.add("LoadXML", [this] { loadRetry(); });
    operations_.add("LoadXMLCancel", [this] { loadCancel(); });
    backKeyCancels_.push_back("LoadXMLCancel");
}

Info_Language::~Info_Language() {
    alive_.end();
    worker_.reset();
}

void Info_Language::init(AppContext& context, ShellServices& launcher) {
    context_ = &context;
    Launcher = &launcher;
    fileXML = context.resourceDir + "/info_language.xml";
    fileArtWords = context.resourceDir + "/info_language_art.xml";
    // A virtual clock reads at once, so the result lands on a known tick.
    worker_ = std::make_unique<eng::Worker>(context.platform.stage().completions(),
                                            context.platform.runsWorkInline());
}

void Info_Language::SelectLanguage(std::string_view lang) {
    Language = lang;
    Launcher->loadingControl(true);
    LoadXML();
}

void Info_Language::LoadXML() {
    worker_->run([this, path = fileXML, artPath = fileArtWords,
                  alive = alive_.guard()]() -> std::function<void()> {
        auto read = std::make_shared<ReadResult>();
        read->error = readLanguageFile(path, read->bytes, read->reason);
        if (read->error == LanguageFileError::None)
            read->artError = readLanguageFile(artPath, read->artBytes, read->artReason);
        return alive.wrap([this, read] { XMLLoaded(*read); });
    });
}

void Info_Language::XMLLoaded(ReadResult& read) {
    if (read.error == LanguageFileError::Security)
        return loadFailed("LOAD FAILED : SECURITY ERROR", read.reason);
    if (read.error != LanguageFileError::None)
        return loadFailed("LOAD FAILED : IO ERROR", read.reason);
    std::string reason;
    if (!parseLanguagePack(read.bytes, Language, LanguagePack, reason))
        return loadFailed("LOAD FAILED : IO ERROR", reason);
    Launcher->loadingControl(false);
    if (Language == kNoLanguage) {
        if (namesLoaded) namesLoaded();
        return;
    }
    loadedLanguage_ = Language;
    artWordsLoaded(read);
    if (languageLoaded) languageLoaded();
}

void Info_Language::artWordsLoaded(const ReadResult& read) {
    eng::Translations::Entries words;
    std::string reason = read.artReason;
    if (read.artError == LanguageFileError::None &&
        parseArtWords(read.artBytes, Language, words, reason)) {
        context_->platform.stage().translations.replace(std::move(words));
        return;
    }
    // The rule book's texts have loaded: the art falls back on its English words.
    std::fprintf(stderr, "language pack: our words: %s\n", reason.c_str());
    context_->platform.stage().translations.replace({});
}

void Info_Language::loadFailed(std::string_view title, const std::string& reason) {
    std::fprintf(stderr, "language pack: %s\n", reason.c_str());
    Launcher->loadingControl(false);
    // Without the module there is no dialog, and its own alert already ends the game.
    if (!Launcher->confirmReady()) return;
    // Without a way out but OK, a broken file would trap the player: cancel leaves.
    Launcher->confirmControl(*this, "CONFIRM", title, kLoadFailedText, "LoadXML", "LoadXMLCancel");
}

void Info_Language::loadRetry() {
    Launcher->loadingControl(true);
    LoadXML();
}

bool Info_Language::startingUp() const {
    return (startUpShown && startUpShown()) || loadedLanguage_.empty();
}

void Info_Language::loadCancel() {
    if (startingUp()) {
        // No texts to play with: the game cannot start.
        context_->platform.quit();
        return;
    }
    // A change from the settings that cannot be loaded is undone, in memory and stored.
    Language = loadedLanguage_;
    if (storeLanguage) storeLanguage(Language);
    // The settings screen named the language that failed: it shows the one in use again.
    if (languageRestored) languageRestored();
}

void Info_Language::dump(eng::Json& out) const {
    out["Language"] = Language;
    out["loaded"] = loaded();
    eng::Json& texts = out["text"];
    for (const auto& [section, key] :
         {std::pair{"Common", "Desc_1"}, std::pair{"Lobby", "Desc_9"}, std::pair{"Crt", "Desc_2"}})
        texts[section][key] = text(section, key);
}
