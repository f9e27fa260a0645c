#pragma once
// The player's best result of each mission, kept in the stored settings
// (integers) under keys of the game's own, one set a mission:
//   bestStars<N>     most stars won (absent: never completed)
//   bestSeconds<N>   shortest win, whole seconds
//   bestAccuracy<N>  best accuracy of a win, percent
// Only wins are kept; a stored value is never made worse.
#include "game/mission/MissionResult.h"

#include <string>

namespace game::records {

struct Best {
    int stars = 0;     // 0: never completed
    int seconds = 0;   // 0: none yet
    int accuracy = 0;
};

// What a result bettered.
struct Improvement {
    bool stars = false;
    bool seconds = false;
    bool accuracy = false;
    bool any() const { return stars || seconds || accuracy; }
};

std::string starsKey(int mission);
std::string secondsKey(int mission);
std::string accuracyKey(int mission);

Best read(int mission);
// Keeps what `won` bettered and saves; nothing for a lost mission.
Improvement keep(const MissionResult& result);

} // namespace game::records
