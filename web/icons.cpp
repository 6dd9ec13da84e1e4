// The page's icons, drawn at build time from the game's own art: the first stage's sky
// and rings as the tunnel, with its monster in the middle. node zv_web_icons.js FOLDER
// writes icon-192.png, icon-512.png, icon-maskable-512.png, apple-touch-icon.png and
// favicon.ico there.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/ArtRegistry.h"
#include "engine/DisplayObject.h"
#include "engine/Render.h"
#include "engine/SoftwareCanvas.h"
#include "engine/web/WebMedia.h"

namespace {

constexpr float kSide = 720;  // the icon's square, in the game's units

struct Tunnel {
    eng::Container root;
    std::vector<std::unique_ptr<eng::DisplayObject>> parts;

    // share: how much of the square the tunnel fills (a maskable icon keeps to its middle)
    explicit Tunnel(float share) {
        root.x = root.y = kSide / 2;
        add("BgFar_1", 1.4f, 0);
        // The rings as they come down the tunnel, nearer ones larger.
        for (float scale : {0.2f, 0.3f, 0.42f, 0.58f, 0.8f}) add("Ring_1", scale * share, 0);
        add("Mst_1", 0.24f * share, 0);
    }
    void add(const char* art, float scale, float rotation) {
        std::unique_ptr<eng::DisplayObject> o = eng::ArtRegistry::create(art);
        if (!o) return;
        o->scaleX = o->scaleY = scale;
        o->rotation = rotation;
        root.addChild(*o);
        parts.push_back(std::move(o));
    }
};

bool draw(const Tunnel& tunnel, int pixels, const std::string& path) {
    eng::Image image;
    image.resize(pixels, pixels);
    eng::SoftwareCanvas canvas(image, float(pixels) / kSide, nullptr);
    canvas.clear(eng::Color{0, 0, 0, 255});
    eng::renderTree(tunnel.root, canvas);
    eng::WebMedia media;
    std::string error;
    if (!media.savePng(image, path, error)) {
        std::fprintf(stderr, "zv_web_icons: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// An icon file holding one PNG, as every browser reads it.
bool writeIco(const std::string& png, const std::string& path, int pixels) {
    std::ifstream in(png, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.empty()) return false;
    auto u16 = [](std::string& s, uint16_t v) { s += char(v & 0xff), s += char(v >> 8); };
    auto u32 = [&](std::string& s, uint32_t v) { u16(s, uint16_t(v)), u16(s, uint16_t(v >> 16)); };
    std::string ico;
    u16(ico, 0), u16(ico, 1), u16(ico, 1);  // reserved, an icon, one image
    ico += char(pixels), ico += char(pixels), ico += '\0', ico += '\0';
    u16(ico, 1), u16(ico, 32), u32(ico, uint32_t(bytes.size())), u32(ico, 6 + 16);
    ico.append(bytes.begin(), bytes.end());
    std::ofstream out(path, std::ios::binary);
    out.write(ico.data(), std::streamsize(ico.size()));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zv_web_icons FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const Tunnel full(1.0f), maskable(0.8f);
    const std::string small = dir + "/favicon-32.png";
    const bool ok = draw(full, 192, dir + "/icon-192.png") &&
                    draw(full, 512, dir + "/icon-512.png") &&
                    draw(maskable, 512, dir + "/icon-maskable-512.png") &&
                    draw(full, 180, dir + "/apple-touch-icon.png") && draw(full, 32, small) &&
                    writeIco(small, dir + "/favicon.ico", 32);
    std::filesystem::remove(small, ec);
    return ok ? 0 : 1;
}
