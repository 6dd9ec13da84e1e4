#include "run/Popup_Comfort.h"

#include <array>
#include <string>

#include "art/StageArt.h"
#include "look/ButtonJson.h"
#include "run/View_Ingame_Controller.h"
#include "shell/GameShell.h"

namespace {
constexpr std::array<std::string_view, art::PopupComfortArt::kPalettes> kWallNames = {
    "btnWallsStage", "btnWallsProtanopia", "btnWallsDeuteranopia", "btnWallsTritanopia",
    "btnWallsContrast"};
}  // namespace

Popup_Comfort::Popup_Comfort(GameShell& launcher, View_Ingame_Controller& ingame)
    : Launcher(launcher), Ingame(ingame) {
    name = "popupComfort";
    visible = false;
    onPress = [](const eng::PointerEvent&) {};
    btnShake.onPress = [this](const eng::PointerEvent&) { btnShakeDw(); };
    btnFlash.onPress = [this](const eng::PointerEvent&) { btnFlashDw(); };
    for (size_t i = 0; i < btnWalls.size(); ++i)
        btnWalls[i].onPress = [this, i](const eng::PointerEvent&) { btnWallsDw(i); };
    btnClose.onPress = [this](const eng::PointerEvent&) { btnCloseDw(); };
    btnFlash.txtValue.translated = true;  // words of the art; a switch's ON and OFF are not
    worker_ = std::make_unique<eng::Worker>(launcher.platform().stage().completions(),
                                            launcher.platform().runsWorkInline());
}

Popup_Comfort::~Popup_Comfort() {
    if (parent()) parent()->removeChild(*this);
}

void Popup_Comfort::init() {
    Launcher.display().addChild(*this);
    blnUse = visible = true;
    Launcher.setNmView("Comfort");
    Launcher.infoAnalytics().screenView("Comfort");
    draw();
}

void Popup_Comfort::draw() {
    const ComfortOptions& o = Ingame.comfort();
    btnShake.txtValue.setText(o.shake ? "ON" : "OFF");
    // The state in words, never in colour alone.
    btnFlash.txtValue.setText(o.reduceFlashes ? "REDUCED" : "FULL");
    for (size_t i = 0; i < btnWalls.size(); ++i) btnWalls[i].setChosen(size_t(o.walls) == i);
    const art::WallKit kit = art::wallKit(1, o.walls);
    const art::StagePalette& stage = art::stagePalette(1);
    showPreview(kit.panel, kit.edge, stage.ring, stage.ringEdge);
}

void Popup_Comfort::change(const ComfortOptions& options) {
    Launcher.sound().effect("turn");
    Ingame.setComfort(options);
    draw();
    worker_->run([options, path = Launcher.context().dataDir + "/settings.ini",
                  alive = alive_.guard(), this]() -> std::function<void()> {
        std::string error;
        if (options.storeFile(path, error)) return {};
        return alive.wrap([this, error] { notKept(error); });
    });
}

// The choice holds for this session; the file is as it was before the press.
void Popup_Comfort::notKept(const std::string& reason) {
    Launcher.confirmControl(*this, "ALERT", "SORRY...",
                            "The comfort options could not be kept.\r" + reason, "");
}

void Popup_Comfort::btnShakeDw() {
    if (!blnUse) return;
    btnShake.gotoAndPlay("TOUCH");
    ComfortOptions o = Ingame.comfort();
    o.shake = !o.shake;
    change(o);
}

void Popup_Comfort::btnFlashDw() {
    if (!blnUse) return;
    btnFlash.gotoAndPlay("TOUCH");
    ComfortOptions o = Ingame.comfort();
    o.reduceFlashes = !o.reduceFlashes;
    change(o);
}

void Popup_Comfort::btnWallsDw(size_t index) {
    if (!blnUse || index >= btnWalls.size()) return;
    btnWalls[index].gotoAndPlay("TOUCH");
    ComfortOptions o = Ingame.comfort();
    o.walls = ComfortOptions::WallPalette(index);
    change(o);
}

void Popup_Comfort::btnCloseDw() {
    if (!blnUse || btnClose.currentLabel() != "READY") return;
    Launcher.sound().effect("turn");
    btnClose.gotoAndPlay("TOUCH");
    closeEvent();
}

void Popup_Comfort::closeEvent() {
    if (!blnUse) return;
    if (parent()) parent()->removeChild(*this);
    blnUse = visible = false;
    if (!Launcher.cover()) Launcher.setNmView("Setting");
}

void Popup_Comfort::dump(eng::Json& out) const {
    out["blnUse"] = blnUse;
    auto button = [&](std::string_view name, const art::ComfortButtonArt& b) {
        eng::Json j = buttonJson(b, b.currentLabel(), blnUse);
        j["caption"] = b.txtBox.text();
        j["value"] = b.txtValue.text();
        j["chosen"] = b.chosen();
        out[name] = std::move(j);
    };
    button("btnShake", btnShake);
    button("btnFlash", btnFlash);
    for (size_t i = 0; i < btnWalls.size(); ++i) button(kWallNames[i], btnWalls[i]);
    out["btnClose"] =
        buttonJson(btnClose, btnClose.currentLabel(), blnUse && btnClose.currentLabel() == "READY");
    const ComfortOptions& o = Ingame.comfort();
    out["shake"] = o.shake;
    out["reduceFlashes"] = o.reduceFlashes;
    out["walls"] = ComfortOptions::paletteName(o.walls);
}
