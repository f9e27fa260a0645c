/*
 * Compares a won mission with its stored bests and writes just the values it beats. Each value is
 * judged on its own, so the three bests of a mission can come from different wins. read and keep
 * build their keys with the same functions, which keeps them on the same entries.
 */
#include "game/mission/BestRecords.h"

#include "platform/settings/Settings.h"

#include <algorithm>
#include <cmath>

namespace game::records {

std::string starsKey(int mission) { return "bestStars" + std::to_string(mission); }
std::string secondsKey(int mission) { return "bestSeconds" + std::to_string(mission); }
std::string accuracyKey(int mission) { return "bestAccuracy" + std::to_string(mission); }

Best read(int mission) {
    return {fl::prefs::getInt(starsKey(mission), 0), fl::prefs::getInt(secondsKey(mission), 0),
            fl::prefs::getInt(accuracyKey(mission), 0)};
}

Improvement keep(const MissionResult& result) {
    Improvement better;
    if (!result.won) return better;
    const Best best = read(result.mission);
    // A whole second at least, so a stored 0 always reads as "none yet".
    const int seconds = std::max(1, static_cast<int>(std::lround(result.seconds)));
    better.stars = result.stars() > best.stars;
    // With 62 stored, a win of 61.4 s rounds to 61 and is kept; another 61 after it is not.
    better.seconds = best.seconds <= 0 || seconds < best.seconds;
    // Zero stars stands for no win yet, so a first win counts even at 0 percent.
    better.accuracy = best.stars == 0 || result.accuracyPercent() > best.accuracy;
    if (better.stars) fl::prefs::setInt(starsKey(result.mission), result.stars());
    if (better.seconds) fl::prefs::setInt(secondsKey(result.mission), seconds);
    if (better.accuracy) fl::prefs::setInt(accuracyKey(result.mission), result.accuracyPercent());
    if (better.any()) fl::prefs::save();
    return better;
}

} // namespace game::records
