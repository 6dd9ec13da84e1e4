#pragma once
#include <map>
#include <string>
#include <string_view>

namespace eng {

// The words of the game's own art in the language in use, each under its English wording.
// A text field marked `translated` shows the entry of its text, or its text where there is
// none, so English needs no entries and a text the game sets from data stays as it is.
class Translations {
  public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    void replace(Entries entries) { entries_ = std::move(entries); }
    // The entry of english; english itself when there is none.
    std::string_view find(std::string_view english) const {
        const auto it = entries_.find(english);
        return it == entries_.end() ? english : std::string_view(it->second);
    }
    const Entries& entries() const { return entries_; }

  private:
    Entries entries_;
};

}  // namespace eng
