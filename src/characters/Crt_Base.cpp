#include "characters/Crt_Base.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "characters/CrtCase.h"
#include "characters/Mc_Wall.h"
#include "characters/RunContext.h"
#include "data/Info_Snd.h"

Crt_Base::Crt_Base(int slot) : eng::Clip(crtTimeline(slot).totalFrames), look(slot) {
    name = "Crt_" + std::to_string(slot);
    addChild(look);
    mcHit = &look.mcHit;
    const CrtTimeline& t = crtTimeline(slot);
    for (const CrtSegment& s : t.segments) segment(s);
    // One script per frame runs that frame's steps in order.
    for (size_t i = 0; i < t.steps.size();) {
        // Finds the end of the group sharing this frame: slot 2's two steps on 45 become one
        // script, ring first and shake second.
        size_t end = i;
        while (end < t.steps.size() && t.steps[end].frame == t.steps[i].frame) ++end;
        const std::span<const CrtStep> steps = t.steps.subspan(i, end - i);
        // The span is copied into the script and points into the constant tables, so it stays
        // valid as long as the clip.
        addFrameScript(steps.front().frame, [this, steps] {
            for (const CrtStep& s : steps) runStep(s);
        });
        i = end;
    }
    gotoAndStop(1);
}

void Crt_Base::segment(const CrtSegment& s) {
    // The array holds eight stretches; the longest table, slot 12, uses six. A ninth stops the
    // program here instead of writing past the end.
    if (numSegments_ == int(segments_.size())) {
        std::fprintf(stderr, "runner '%s': too many timeline stretches\n", name.c_str());
        std::abort();
    }
    segments_[numSegments_++] = Segment{s.first, s.last, s.move};
    addLabel(s.label, s.first);
}

void Crt_Base::runStep(const CrtStep& s) {
    switch (s.action) {
        case CrtAction::RunAgain:
            runAgain();
            break;
        case CrtAction::LoopAgain:
            loopAgain(s.label, s.heldFrame);
            break;
        case CrtAction::Play:
            gotoAndPlay(s.label);
            break;
        case CrtAction::Sound:
            sound(s.label);
            break;
        case CrtAction::SoundIfCurrent:
            if (isCurrent()) sound(s.label);
            break;
        case CrtAction::Ring:
            if (Ingame) Ingame->effRingControl();
            break;
        case CrtAction::Shake:
            if (Ingame) Ingame->bgShakeControl(24);
            break;
        case CrtAction::SkillEnd:
            skillEndEvent();
            break;
        case CrtAction::FallStart:
            fallStart();
            break;
        case CrtAction::DeathSound:
            fallSound();
            break;
        case CrtAction::FallEnd:
            fallEnd();
            break;
        case CrtAction::FallEndPlayingOn:
            fallEndPlayingOn();
            break;
        case CrtAction::EndRun:
            if (isCurrent()) deathControl();
            break;
        case CrtAction::StopOrRest:
            isCurrent() ? stop() : gotoAndStop(1);
            break;
        case CrtAction::DeathLoopOrRest:
            isCurrent() ? gotoAndPlay("DEATH_LOOP") : gotoAndStop(1);
            break;
    }
}

bool Crt_Base::isCurrent() const {
    return Ingame && Ingame->runnerCase().Crt == this;
}

bool Crt_Base::held() const {
    return Ingame && run().blnGameStop;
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

void Crt_Base::fallStart() {
    if (!isCurrent()) return;
    run().SP = 0;
    Ingame->gamePlayOn(false);
    Ingame->bgShakeControl(24);
    Info_Snd& snd = Ingame->infoSnd();
    if (snd.blnBgmOn) snd.bgmIngameControl(false);
    snd.effect("crash");
}

void Crt_Base::fallSound() const {
    if (isCurrent()) sound("death");
}

void Crt_Base::fallEnd() {
    if (isCurrent()) {
        // Stopping first means that a playhead move made by deathControl would stand.
        stop();
        deathControl();
    } else {
        gotoAndStop(1);
    }
}

void Crt_Base::fallEndPlayingOn() {
    if (isCurrent()) {
        deathControl();
    } else {
        gotoAndStop(1);
    }
}

void Crt_Base::plainInit(RunContext& getIngame, int hp, int ba, std::string_view label) {
    Ingame = &getIngame;
    run().HP = hp;
    ticBA = ba;
    blnGraph = false;
    ticGraph = 0;
    gotoAndPlay(label);
}

void Crt_Base::gaugeInit(RunContext& getIngame, int getTicGraph) {
    plainInit(getIngame, 1, 5, "RUN");
    blnGraph = true;
    ticGraph = getTicGraph;
}

void Crt_Base::die(Mc_Wall& tar) {
    run().HP = 0;
    tar.z = 0;
    gotoAndPlay("DEATH");
}

void Crt_Base::showFrame(int frame) {
    for (int i = 0; i < numSegments_; ++i) {
        const Segment& s = segments_[i];
        if (frame >= s.first && frame <= s.last) {
            // Passes a position counted from 0 and the stretch's length: frame 40 of slot 1 gives
            // Fall, 5, 42.
            look.pose(s.move, frame - s.first, s.last - s.first + 1);
            return;
        }
    }
    look.pose(art::CrtMove::Rest, 0, 1);
}

bool Crt_Base::shieldTakesHit(Mc_Wall& tar) {
    if (run().HP != 2) return false;
    run().HP = 1;
    tar.gotoAndPlay("BREAK");
    gotoAndPlay("ATTACKED");
    return true;
}

void Crt_Base::slowOn(int seconds) {
    run().blnSkillOn = true;
    run().SP = int(std::lround(run().SPMax / 2.0));
    Ingame->skillTimerControl(seconds);
    gotoAndPlay("SKILL");
}

void Crt_Base::slowOff() {
    run().SP = run().SPMax;
    gotoAndPlay("RUN");
    run().blnSkillOn = false;
}

void Crt_Base::rushOn(int seconds) {
    run().HP = 2;
    run().SP = 300;
    Ingame->skillTimerControl(seconds);
    gotoAndPlay("SKILL");
    run().blnSkillOn = true;
}

void Crt_Base::breakWall(Mc_Wall& tar) {
    tar.gotoAndPlay("BREAK");
}
