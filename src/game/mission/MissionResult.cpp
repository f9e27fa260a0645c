/*
 * Derives accuracy, stars and display text from a finished mission's figures, without changing
 * them.
 */
#include "game/mission/MissionResult.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

int MissionResult::accuracyPercent() const {
    if (shotsFired <= 0) return 0;
    // Hits are capped at the shots, so 100 is the ceiling. The star test sees the rounded figure:
    // 25 of 42 is 59.5, becomes 60 and earns it.
    return static_cast<int>(std::lround(100.0 * std::min(hits, shotsFired) / shotsFired));
}

bool MissionResult::accurate() const { return accuracyPercent() >= results::kAccuracyStarPercent; }

bool MissionResult::quick() const { return countdown > 0 && timeLeft * 3.0 > countdown; }

int MissionResult::stars() const {
    if (!won) return 0;
    return 1 + (accurate() ? 1 : 0) + (quick() ? 1 : 0);
}

namespace results {

std::string clockText(double seconds) {
    // Rounding before the split turns 59.6 into "1:00", not "0:60".
    const long whole = std::lround(std::max(0.0, seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", whole / 60, whole % 60);
    return buf;
}

std::string starText(int stars) {
    std::string out;
    for (int i = 0; i < 3; ++i) out += i < stars ? "\u2605" : "\u2606";
    return out;
}

} // namespace results
} // namespace game
