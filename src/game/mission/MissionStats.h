#pragma once
// What the player did in the mission under way: rounds fired, rounds that
// struck a soldier, soldiers dropped by a head shot. The guns and rounds
// count here as they fire and strike; the mission controller clears it on
// the mission's first frame and reads it into the mission's result at its
// end. Registered as the static registry "MissionStats" so scripts can
// dump (and set) it.
#include <cstdint>

namespace game {

class MissionStats {
public:
    inline static std::int32_t shotsFired = 0;
    inline static std::int32_t hits = 0;
    inline static std::int32_t headShots = 0;

    static void clear() { shotsFired = hits = headShots = 0; }
};

} // namespace game
