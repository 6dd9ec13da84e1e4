// libFuzzer target: any bytes given to the language file's parser either load or are
// refused, never crash, and what loads holds no "$".
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/Info_LanguagePack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The length picks the language to read, "EMPTY" included, so that a seed is a
    // plain language file.
    const size_t pick = size % (kLanguageNames.size() + 1);
    const std::string_view language =
        pick < kLanguageNames.size() ? kLanguageNames[pick] : kNoLanguage;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LanguagePack pack;
    std::string reason;
    if (!parseLanguagePack(bytes, language, pack, reason)) {
        if (reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const auto& [section, texts] : pack.sections)
        for (const auto& [key, text] : texts)
            if (text.find('$') != std::string::npos || key.rfind("Desc_", 0) != 0) std::abort();
    (void)pack.text("Lobby", "Desc_9");
    return 0;
}
