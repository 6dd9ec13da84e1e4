#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Key;

// The keyboard's keys by name (as SDL names them: "Left", "Space", "A", "Return",
// "Left Shift", "Keypad 4"), and the game key each gives. Left, right, skill, back and
// pause take several keys each, from the settings; the menus' down, the press and the
// retry keep their own keys unless one is bound to something else.
class KeyBindings {
  public:
    // A game key the player may bind: its setting and the keys it has by default.
    struct Action {
        std::string_view setting;
        Key key;
        std::string_view defaults;
    };
    static const Action kActions[5];
    static const Action* actionOf(std::string_view setting);

    // Whether a key of the keyboard has this name (any case).
    static bool knownName(std::string_view name);
    // Whether the key types text into a focused field (letters, digits, space).
    static bool typesText(std::string_view name);
    // The first name of a comma-separated list that no key has, or empty.
    static std::string unknownName(std::string_view names);

    KeyBindings();
    // Gives the action of that setting the keys of a comma-separated list; false with a
    // reason when the setting or a name is unknown.
    bool bind(std::string_view setting, std::string_view names, std::string& error);
    // The game key a key of that name gives; Key::Other when none.
    Key keyOf(std::string_view name) const;

  private:
    struct Binding {
        std::string name;  // lower case
        Key key;
    };
    std::vector<Binding> bound_;
};

}  // namespace eng
