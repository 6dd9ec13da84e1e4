#pragma once
#include <string>
#include <string_view>
#include <vector>

// Everything from outside that shaped one finished run or sports game, so that it can be
// played again to the same end: where it started (the random numbers, the balance and the
// best, the runner or game), every input with its tick counted from the start, the outside
// services' answers with their ticks, and the end it reached.
struct ReplayFile {
    static constexpr std::string_view kMagic = "zorvane replay 1";

    struct Event {
        long long tick = 0;   // display ticks after the start
        bool inTick = false;  // came within that tick (a service's answer), not before it
        std::string what;     // a stage input ("key down left") or "video ..."
    };

    std::string build;  // the build that recorded it; another build may not play the same
    int game = 0;       // 0 a run, 1 to 3 a sports game
    int slot = 1;       // the runner of a run
    long long battery = 0;
    double best = 0;           // the player's best of that game at the start
    long long recordedAt = 0;  // seconds since 1970
    int fps = 60;
    // The start's tick counted modulo the clock's period (timers fall on the same ticks
    // only from a start at the same place in it), and whether it came within a tick.
    int phase = 0;
    bool startInTick = false;
    bool touchCapable = true;
    bool videoReady = false;
    // The metre at which the runner's mission appears on a wall (0 none): it follows the
    // game service's achievements at the start.
    int missionMeter = 0;
    std::string random;  // the random numbers' state at the start
    std::vector<Event> events;
    // The end: its tick, the score, and the balance (which every pickup on the way changed).
    long long endTick = 0;
    double score = 0;
    long long endBattery = 0;

    std::string text() const;
    // Reads a file written by text(); anything else is refused with the reason.
    static bool parse(std::string_view text, ReplayFile& out, std::string& error);
    // Whether score a is better than b in that game (the hurdle race counts down).
    static bool better(int game, double a, double b);
    // The clock's ticks repeat their place in whole nanoseconds every period ticks.
    static int clockPeriod(int fps);
};
