#include "game/autoplay/MissionTally.h"

#include <cmath>
#include <cstdio>

namespace game::autoplay {

namespace {

std::string clockText(double seconds) {
    const long whole = std::lround(std::max(0.0, seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", whole / 60, whole % 60);
    return buf;
}

int percent(int part, int whole) { return whole > 0 ? static_cast<int>(std::lround(100.0 * part / whole)) : 0; }

} // namespace

int MissionTally::accuracyPercent() const { return percent(std::min(hits, shotsFired), shotsFired); }

std::string MissionTally::line() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Mission %d%s  %-4s  %5s  kills %d  head shots %d  shots %d  accuracy %d%%", mission,
                  attempt > 1 ? (" (try " + std::to_string(attempt) + ")").c_str() : "", won ? "won" : "lost",
                  clockText(gameSeconds).c_str(), kills, headShots, shotsFired, accuracyPercent());
    return buf;
}

fl::Json MissionTally::record() const {
    return fl::Json{{"event", "mission"}, {"mission", mission}, {"attempt", attempt},
                    {"result", won ? "won" : "lost"},   {"gameSeconds", std::round(gameSeconds * 100) / 100},
                    {"kills", kills},                   {"headShots", headShots},
                    {"shots", shotsFired},              {"hits", hits}};
}

std::string summaryLine(const std::vector<MissionTally>& tries, int missionsWon, int missionsPlanned) {
    int kills = 0, heads = 0, shots = 0, hits = 0;
    double seconds = 0;
    for (const auto& t : tries) {
        kills += t.kills;
        heads += t.headShots;
        shots += t.shotsFired;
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
