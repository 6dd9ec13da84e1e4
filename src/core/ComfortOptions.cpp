#include "core/ComfortOptions.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/Settings.h"

namespace {

constexpr std::string_view kShake = "comfort.shake";
constexpr std::string_view kFlashes = "comfort.reduce_flashes";
constexpr std::string_view kWalls = "comfort.walls";

std::string trimmedKey(const std::string& line) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return {};
    const std::string key = line.substr(0, eq);
    const size_t a = key.find_first_not_of(" \t\r");
    if (a == std::string::npos || key[a] == '#') return {};
    return key.substr(a, key.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

ComfortOptions ComfortOptions::fromSettings(const Settings& settings) {
    ComfortOptions o;
    o.shake = settings.getInt(kShake, 1) != 0;
    o.reduceFlashes = settings.getInt(kFlashes, 0) != 0;
    const int walls = settings.getInt(kWalls, 0);
    if (walls >= 0 && walls < kWallPalettes) o.walls = WallPalette(walls);
    return o;
}

bool ComfortOptions::storeFile(const std::string& path, std::string& error) const {
    const std::array<std::pair<std::string_view, std::string>, 3> values = {{
        {kShake, shake ? "1" : "0"},
        {kFlashes, reduceFlashes ? "1" : "0"},
        {kWalls, std::to_string(int(walls))},
    }};
    std::array<bool, 3> written{};
    std::ostringstream out;
    {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            const std::string key = trimmedKey(line);
            bool replaced = false;
            for (size_t i = 0; i < values.size(); ++i) {
                if (key != values[i].first) continue;
                if (!written[i]) out << key << " = " << values[i].second << '\n';
                written[i] = replaced = true;
            }
            if (!replaced) out << line << '\n';
        }
    }
    for (size_t i = 0; i < values.size(); ++i)
        if (!written[i]) out << values[i].first << " = " << values[i].second << '\n';
    // A new file beside the old one, then one rename: a failed write leaves the old file.
    const std::string temp = path + ".new";
    {
        std::ofstream file(temp, std::ios::trunc);
        file << out.str();
        file.flush();
        if (!file) {
            error = "cannot write the settings file " + path;
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write the settings file " + path + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::string_view ComfortOptions::paletteName(WallPalette p) {
    static constexpr std::array<std::string_view, kWallPalettes> kNames = {
        "STAGE", "PROTANOPIA", "DEUTERANOPIA", "TRITANOPIA", "HIGH CONTRAST"};
    return kNames[size_t(p)];
}
