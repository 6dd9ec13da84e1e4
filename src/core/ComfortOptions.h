#pragma once
#include <string>
#include <string_view>

class Settings;

// Options for players who are sensitive to shaking or flashes, or who see colours
// differently. They live in the data folder's settings.ini beside the player's other
// overrides; at their defaults the game looks and moves as it always has.
struct ComfortOptions {
    // How the walls are painted: in the stage's own colours, or in colours that keep the
    // walls apart from the gaps for a colour-vision deficiency, or in high contrast.
    enum class WallPalette { Stage, Protanopia, Deuteranopia, Tritanopia, HighContrast };
    static constexpr int kWallPalettes = 5;
    // With flashes reduced, the most of its full strength a ring or screen-wide flash
    // shows.
    static constexpr float kReducedFlash = 0.15f;

    bool shake = true;
    bool reduceFlashes = false;
    WallPalette walls = WallPalette::Stage;

    static ComfortOptions fromSettings(const Settings& settings);
    // Writes the options into the settings file at path, keeping every other line of it;
    // false with a reason when it cannot be written (the file is then as it was).
    bool storeFile(const std::string& path, std::string& error) const;

    // How strong a flash is drawn, 1 at full.
    float flashStrength() const { return reduceFlashes ? kReducedFlash : 1.0f; }
    static std::string_view paletteName(WallPalette p);

    bool operator==(const ComfortOptions&) const = default;
};
