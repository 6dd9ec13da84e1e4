#pragma once

// The battery the game charges and hands out.
namespace economy {

inline constexpr int kStartingBattery = 5000;   // a new player's
inline constexpr int kSportsGamePrice = 100;    // entering a sports game from the lobby
inline constexpr int kRandomRunnerPrice = 500;  // the lobby's random runner
inline constexpr int kContinuePrice = 1000;     // going on after a fall

}  // namespace economy
