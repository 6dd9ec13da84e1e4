#pragma once
#include <span>

#include "art/CrtArt.h"

// What a runner does when its playhead reaches a frame. The builder in Crt_Base turns
// each step into a frame script; several steps on one frame run in the order listed.
enum class CrtAction {
    RunAgain,          // end of "RUN" or of a one-shot stretch
    LoopAgain,         // end of a loop: `label` again, or rest on `heldFrame` while held
    Play,              // plays `label`, whatever the run does
    Sound,             // the sound `label`
    SoundIfCurrent,    // the sound `label`, for the runner of the run only
    Ring,              // the ring effect
    Shake,             // the in-game layer shakes with strength 24
    SkillEnd,          // skillEndEvent()
    FallStart,         // first frame of "DEATH"
    DeathSound,        // the sound `death`, for the runner of the run only
    FallEnd,           // game-over frame: stop and end the run; a mission character rests
    FallEndPlayingOn,  // the same, but the runner of the run plays on
    EndRun,            // the runner of the run ends the run and plays on
    StopOrRest,        // the runner of the run stops; any other rests on frame 1
    DeathLoopOrRest,   // the runner of the run plays "DEATH_LOOP"; any other rests
};

struct CrtSegment {
    const char* label;
    int first, last;
    art::CrtMove move;
};

struct CrtStep {
    int frame;
    CrtAction action;
    const char* label = nullptr;
    int heldFrame = 0;
};

// A runner's whole timeline: its length, labelled stretches and frame actions.
struct CrtTimeline {
    int totalFrames;
    std::span<const CrtSegment> segments;
    std::span<const CrtStep> steps;
};

// The timeline of a slot, 0 to 12.
const CrtTimeline& crtTimeline(int slot);
