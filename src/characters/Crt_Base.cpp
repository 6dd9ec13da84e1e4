#include "characters/Crt_Base.h"

#include <cstdio>
#include <cstdlib>

#include "run/Mc_Wall.h"
#include "run/View_Ingame_Controller.h"

Crt_Base::Crt_Base(int slot, int totalFrames) : eng::Clip(totalFrames), look(slot) {
    addChild(look);
    mcHit = &look.mcHit;
}

void Crt_Base::segment(const char* label, int first, int last, art::CrtMove move) {
    if (numSegments_ == int(segments_.size())) {
        std::fprintf(stderr, "runner '%s': too many timeline stretches\n", name.c_str());
        std::abort();
    }
    segments_[numSegments_++] = Segment{first, last, move};
    addLabel(label, first);
}

bool Crt_Base::isCurrent() const {
    return Ingame && Ingame->crtCase.Crt == this;
}

bool Crt_Base::held() const {
    return Ingame && Ingame->blnGameStop;
}

void Crt_Base::sound(std::string_view name) const {
    if (Ingame) Ingame->infoSnd().effect(name);
}

void Crt_Base::loopAgain(std::string_view label, int heldFrame) {
    if (held())
        gotoAndStop(heldFrame);
    else
        gotoAndPlay(label);
}

void Crt_Base::fallStart(bool withDeathSound) {
    if (!isCurrent()) return;
    View_Ingame_Controller& run = *Ingame;
    run.SP = 0;
    run.gamePlayOn(false);
    run.bgShakeControl(24);
    Info_Snd& snd = run.infoSnd();
    if (snd.blnBgmOn) snd.bgmIngameControl(false);
    snd.effect("crash");
    if (withDeathSound) snd.effect("death");
}

void Crt_Base::fallSound() const {
    if (isCurrent()) sound("death");
}

void Crt_Base::fallEnd(bool withDeathSound) {
    if (isCurrent()) {
        stop();
        if (withDeathSound) sound("death");
        deathControl();
    } else {
        gotoAndStop(1);
    }
}

void Crt_Base::fallEndPlayingOn(bool withDeathSound) {
    if (isCurrent()) {
        if (withDeathSound) sound("death");
        deathControl();
    } else {
        gotoAndStop(1);
    }
}

void Crt_Base::plainInit(View_Ingame_Controller& getIngame, int hp, int ba,
                         std::string_view label) {
    Ingame = &getIngame;
    getIngame.HP = hp;
    ticBA = ba;
    blnGraph = false;
    ticGraph = 0;
    gotoAndPlay(label);
}

void Crt_Base::die(Mc_Wall& tar) {
    Ingame->HP = 0;
    tar.z = 0;
    gotoAndPlay("DEATH");
}

void Crt_Base::showFrame(int frame) {
    for (int i = 0; i < numSegments_; ++i) {
        const Segment& s = segments_[i];
        if (frame >= s.first && frame <= s.last) {
            look.pose(s.move, frame - s.first, s.last - s.first + 1);
            return;
        }
    }
    look.pose(art::CrtMove::Rest, 0, 1);
}

bool Crt_Base::shieldTakesHit(Mc_Wall& tar) {
    if (Ingame->HP != 2) return false;
    Ingame->HP = 1;
    tar.gotoAndPlay("BREAK");
    gotoAndPlay("ATTACKED");
    return true;
}
