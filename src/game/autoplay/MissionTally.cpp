/*
 * Turns mission results into the bot's report texts and trace records. A tally is copied from one
 * result and then formats itself as a terminal line or as JSON, while a list of tallies is added
 * up into the campaign's closing line. No state is kept between calls.
 */
#include "game/autoplay/MissionTally.h"

#include <cmath>
#include <cstdio>

namespace game::autoplay {

namespace {

using results::clockText;

// Rounds to the nearest whole percent: 7 of 9 is 77.8 and gives 78. A `whole` of zero or less
// gives 0, which avoids dividing by zero.
int percent(int part, int whole) { return whole > 0 ? static_cast<int>(std::lround(100.0 * part / whole)) : 0; }

} // namespace

MissionTally MissionTally::of(const MissionResult& r, int attempt) {
    // The values are matched to the fields by position, so this order must follow the struct's;
    // two swapped ints would still compile.
    return {r.mission, attempt, r.won, r.seconds, r.kills, r.headShots, r.shotsFired, r.hits, r.stars()};
}

int MissionTally::accuracyPercent() const {
    // Borrows MissionResult's own calculation, so both report the same percentage.
    MissionResult r;
    r.shotsFired = shotsFired;
    r.hits = hits;
    return r.accuracyPercent();
}

std::string MissionTally::line() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Mission %d%s  %-4s  %5s  kills %d  head shots %d  shots %d  accuracy %d%%  stars %d",
                  mission, attempt > 1 ? (" (try " + std::to_string(attempt) + ")").c_str() : "", won ? "won" : "lost",
                  clockText(gameSeconds).c_str(), kills, headShots, shotsFired, accuracyPercent(), stars);
    return buf;
}

fl::Json MissionTally::record() const {
    // Time is kept to hundredths of a second: 161.237 becomes 161.24.
    return fl::Json{{"event", "mission"}, {"mission", mission}, {"attempt", attempt},
                    {"result", won ? "won" : "lost"},   {"gameSeconds", std::round(gameSeconds * 100) / 100},
                    {"kills", kills},                   {"headShots", headShots},
                    {"shots", shotsFired},              {"hits", hits},
                    {"accuracy", accuracyPercent()},    {"stars", stars}};
}

std::string summaryLine(const std::vector<MissionTally>& tries, int missionsWon, int missionsPlanned) {
    int kills = 0, heads = 0, shots = 0, hits = 0;
    double seconds = 0;
    for (const auto& t : tries) {
        kills += t.kills;
        heads += t.headShots;
        shots += t.shotsFired;
        // Capped try by try: 5 hits from 3 shots count as 3, so one try's surplus cannot hide
        // another's misses.
        hits += std::min(t.hits, t.shotsFired);
        seconds += t.gameSeconds;
    }
    char buf[200];
    std::snprintf(buf, sizeof buf, "Campaign: %d of %d missions won in %zu tries, %s game time, kills %d, head shots %d, "
                                   "shots %d, accuracy %d%%",
                  missionsWon, missionsPlanned, tries.size(), clockText(seconds).c_str(), kills, heads, shots,
                  percent(hits, shots));
    return buf;
}

} // namespace game::autoplay
