/*
 * Holds the missions' fixed numbers and the plain functions that read them. ruleOf gives a
 * mission's win rule, which ruleMet tests against the kills or the objective flag, while
 * killTarget feeds the HUD texts from its own table. The countdown is handled in two steps, first
 * split into minutes and seconds, then formatted. Nothing here keeps state between calls; drawBomb
 * advances the generator it is given.
 */
#include "game/mission/MissionRules.h"

#include "platform/core/Random.h"

#include <cmath>
#include <cstdio>

namespace game::rules {

// The braces fill MissionRule by position: kind, threshold, closing cut scene, first guard, waves.
// Other mission numbers get the default rule, whose kind None is never met.
MissionRule ruleOf(int mission) {
    switch (mission) {
    case 1: return {WinKind::KillsAbove, 5, false, true, {}};
    case 2: return {WinKind::KillsAtLeast, 7, false, true, {{3, "level2Wave1"}}};
    case 3: return {WinKind::KillsAtLeast, 7, false, true, {{3, "level3Wave1"}}};
    case 4: return {WinKind::ObjectiveCleared, 0, true, true, {}};
    case 5: return {WinKind::KillsAbove, 9, false, false, {}};
    case 6: return {WinKind::KillsAbove, 7, false, false, {}};
    // Mission 7 reuses the loader's objects named after mission 6.
    case 7: return {WinKind::KillsAtLeast, 16, false, false, {{4, "level6Wave1"}, {10, "level6Wave2"}}};
    case 8: return {WinKind::KillsAtLeast, 14, true, false, {}};
    default: return {};
    }
}

bool ruleMet(const MissionRule& rule, int kills, bool objectiveCleared) {
    switch (rule.kind) {
    case WinKind::None: return false;
    case WinKind::KillsAbove: return kills > rule.threshold;
    case WinKind::KillsAtLeast: return kills >= rule.threshold;
    case WinKind::ObjectiveCleared: return objectiveCleared;
    }
    return false;
}

std::optional<int> killTarget(int mission) {
    // These must agree with ruleOf: a KillsAbove threshold of 5 is won at the sixth kill, so the
    // target shown is 6. The 0 for mission 4 only holds its place.
    static const int targets[kMissionCount] = {6, 7, 7, 0, 10, 8, 16, 14};
    if (mission < 1 || mission > kMissionCount || mission == 4) return std::nullopt;
    return targets[mission - 1];
}

std::string killCounterText(int kills, int target) { return std::to_string(kills) + " / " + std::to_string(target); }

std::string counterText(int mission, int kills, int target) {
    if (killTarget(mission)) return killCounterText(kills, target);
    // Mission 4 is won by bringing the commander through, not by kills.
    return mission == 4 ? "ESCORT" : "";
}

const char* counterCaption(int mission) { return killTarget(mission) ? "KILLS" : "GOAL"; }

float countdownSeconds(int mission) {
    static const float lengths[kMissionCount] = {200, 200, 240, 200, 70, 260, 180, 320};
    if (mission < 1 || mission > kMissionCount) return 300;
    return lengths[mission - 1];
}

CountdownDisplay countdownDisplay(float timeLeft) {
    CountdownDisplay d;
    d.minutes = std::floor(timeLeft / 60.0f);
    // 125.7 s gives 2 and 5.7, later shown as "2:06". At 119.5 s the cap makes 59.5 into 59, which
    // would otherwise round up to "1:60".
    d.seconds = std::fmin(std::fmod(timeLeft, 60.0f), 59.0f);
    // The floor drops below zero as soon as the time does, so -0.1 s counts as stopped while
    // exactly 0 does not yet.
    if (d.minutes < 0) {
        d.stopped = true;
        d.minutes = 0;
        d.seconds = 0;
    }
    return d;
}

std::string countdownText(float minutes, float seconds) {
    // Rounding half away from zero, as the display format does.
    const long m = std::lround(minutes);
    const long s = std::lround(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", m, s);
    return buf;
}

BombDraw drawBomb(fl::Random& random) {
    BombDraw d;
    // Both ends included: a takes seven values, two of which bring no bomb.
    d.a = random.range(3, 10);
    d.b = random.range(-7, 7);
    return d;
}

std::string minutesPlayedEvent(float minutes) {
    static const char* names[] = {"MinutesPlayed:GreaterThanZero", "MinutesPlayed:GreaterThanOne",
                                  "MinutesPlayed:GreaterThanTwo",  "MinutesPlayed:GreaterThanThree",
                                  "MinutesPlayed:GreaterThanFour", "MinutesPlayed:GreaterThanFive"};
    // Tested from the top so that the highest threshold passed wins: 3.0 minutes gives
    // GreaterThanTwo, and 12 still gives GreaterThanFive.
    for (int threshold = 5; threshold >= 0; --threshold)
        if (minutes > static_cast<float>(threshold)) return names[threshold];
    return "";
}

} // namespace game::rules
