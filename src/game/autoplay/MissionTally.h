#pragma once
// The figures of one try at a mission, as the bot reports them: one line
// on the terminal and one `autoplay` record in the trace. They are the
// mission's own result (GamePlayManager::missionResult), the one its end
// panel shows.
#include "game/mission/MissionResult.h"
#include "platform/core/Json.h"

#include <string>
#include <vector>

namespace game::autoplay {

struct MissionTally {
    int mission = 0;
    int attempt = 1;      // 1 for the first try
    bool won = false;
    double gameSeconds = 0; // game time from the mission's first frame to its end panel
    int kills = 0;
    int headShots = 0;
    int shotsFired = 0;
    int hits = 0; // rounds that struck a soldier
    int stars = 0;

    static MissionTally of(const MissionResult& result, int attempt);

    // Percent of rounds fired that struck a soldier; 0 before the first shot.
    int accuracyPercent() const;
    // "Mission 3  won   2:41  kills 7  head shots 5  shots 9  accuracy 78%  stars 2"
    std::string line() const;
    fl::Json record() const;
};

// The campaign's closing lines: missions won, tries, the totals.
std::string summaryLine(const std::vector<MissionTally>& tries, int missionsWon, int missionsPlanned);

} // namespace game::autoplay
