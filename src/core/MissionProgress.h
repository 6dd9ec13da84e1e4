#pragma once
#include <string_view>

// One mission achievement's progress as the game service reports it.
struct ACHData {
    bool BlnClear = false;
    int StepTotal = 5;  // 0 marks a one-step achievement, unlocked rather than incremented
    int StepCurrent = 0;
    int StepAdd = 0;
};

// Whether a mission still has a step to take: steps left, or for a one-step achievement
// (which counts none) not unlocked yet.
inline bool missionOpen(const ACHData& a) {
    return a.StepTotal == 0 ? !a.BlnClear : a.StepCurrent < a.StepTotal;
}

// What the roster reads from the game service: whether the player is signed in, the
// mission achievements by id, and which achievement is the mission of a slot.
class MissionProgress {
  public:
    virtual ~MissionProgress() = default;
    virtual bool CheckSignIn() const = 0;
    // Null when the service holds no such achievement.
    virtual const ACHData* achievement(std::string_view id) const = 0;
    // Empty for a slot without a mission (0 and 1).
    virtual std::string_view missionAchievementId(int slot) const = 0;
};
