#pragma once
// The result of one mission as the end panels, the stored best records and
// the autoplay report show it, and the star rule, as plain functions.
//
// Stars: one for the win, one for an accuracy of 60 % or better, one for
// finishing with more than a third of the countdown left. A lost mission
// has none.
#include <optional>
#include <string>

namespace game {

struct MissionResult {
    int mission = 0;
    bool won = false;
    int kills = 0;
    std::optional<int> killTarget; // none where the objective is a place (mission 4)
    int headShots = 0;
    int shotsFired = 0;
    int hits = 0;          // rounds that struck a soldier
    double seconds = 0;    // game time from the mission's first frame to its end
    double countdown = 0;  // the mission's countdown length
    double timeLeft = 0;   // what was left of it at the end

    // Percent of rounds fired that struck a soldier, rounded; 0 before the first shot.
    int accuracyPercent() const;
    bool accurate() const;   // the accuracy star
    bool quick() const;      // the time star
    int stars() const;       // 0 to 3
};

namespace results {

inline constexpr int kAccuracyStarPercent = 60;
// The rule as the panel states it.
inline constexpr const char* kStarRule =
    "\u2605 mission won   \u2605 accuracy 60% or better   \u2605 over a third of the time left";

// "2:41"
std::string clockText(double seconds);
// "\u2605\u2605\u2606" for 2 of 3.
std::string starText(int stars);

} // namespace results
} // namespace game
