#pragma once

// The character slots, 0 to kRosterSize - 1, each with its runner.
inline constexpr int kRosterSize = 13;
