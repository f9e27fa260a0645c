#pragma once
// The rules of the eight missions as plain functions of their inputs, so
// they can be checked without a scene: kill targets, win rules and waves,
// countdown lengths and display, the artillery draw, play-time events.
#include <optional>
#include <string>
#include <vector>

namespace fl {
class Random;
}

namespace game::rules {

inline constexpr int kMissionCount = 8;

// What ends a mission in victory.
enum class WinKind {
    None,            // no rule (missions above 8)
    KillsAbove,      // enemyDeadCount > threshold
    KillsAtLeast,    // enemyDeadCount >= threshold
    ObjectiveCleared // firstObjectiveCleared
};

// A reinforcement wave: the named LevelManager object is switched on while
// the kill count equals `atKills`.
struct Wave {
    int atKills;
    const char* object;
};

struct MissionRule {
    WinKind kind = WinKind::None;
    int threshold = 0;
    // Missions 4 and 8 end in a closing cut scene: fade, then cutSceneStarted
    // after 1.5 s; the others call LevelComplete after 2 s.
    bool closingCutScene = false;
    // Missions 1 to 4 are guarded by oneTimeCheck, 5 to 8 by twoTimeCheck.
    bool firstGuard = true;
    std::vector<Wave> waves;
};

MissionRule ruleOf(int mission);
bool ruleMet(const MissionRule& rule, int enemyDeadCount, bool firstObjectiveCleared);

// Kill target shown in the HUD counter; none for mission 4 and missions
// outside 1..8.
std::optional<int> killTarget(int mission);
// "3 / 10"
std::string killCounterText(int kills, int target);
// What the HUD's counter shows in `mission`: the kills against the target,
// or the goal where kills do not win it ("ESCORT" in mission 4); and the
// caption beside it ("KILLS" or "GOAL").
std::string counterText(int mission, int kills, int target);
const char* counterCaption(int mission);

// Countdown length in seconds.
float countdownSeconds(int mission);
struct CountdownDisplay {
    float minutes = 0;
    float seconds = 0;
    bool stopped = false;
};
// Minutes and seconds shown for `timeLeft` seconds (seconds capped at 59).
CountdownDisplay countdownDisplay(float timeLeft);
// "{0:0}:{1:00}": whole minutes, a colon, seconds rounded half away from
// zero with at least two digits.
std::string countdownText(float minutes, float seconds);

// One artillery draw: a in [3, 9], then b in [-7, 6] (ends included), in
// that order. No
// bomb when a is 3 or 4.
struct BombDraw {
    int a = 0;
    int b = 0;
    bool explodes() const { return a != 3 && a != 4; }
};
BombDraw drawBomb(fl::Random& random);

// The play-time event name for `minutes` of play, or "" at 0 or less.
std::string minutesPlayedEvent(float minutes);

} // namespace game::rules
