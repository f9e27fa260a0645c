/*
 * Pins the per-mission tables and pure helper functions of the mission rules to literal values.
 * Each mission number goes through the win rule, kill target and countdown lookups, and mission 9
 * probes what they return past the eight playable entries. Apart from the seeded random draws, the
 * tests share no state and can run in any order.
 */
#include "game/mission/MissionRules.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace game::rules {
namespace {

TEST(MissionRules, WinRulesAndWavesOfEachMission) {
    struct Case {
        int mission;
        int kills;
        bool objective;
        bool won;
    };
    // Kill missions appear as pairs, one kill short and exactly on target, so an off-by-one fails:
    // mission 1 is lost at 5 and won at 6. Mission 4 ignores kills, and mission 9 cannot be won
    // even with both inputs met.
    const Case cases[] = {
        {1, 5, false, false}, {1, 6, false, true},  {2, 6, false, false}, {2, 7, false, true},
        {3, 7, false, true},  {4, 99, false, false}, {4, 0, true, true},  {5, 9, false, false},
        {5, 10, false, true}, {6, 7, false, false}, {6, 8, false, true},  {7, 15, false, false},
        {7, 16, false, true}, {8, 13, false, false}, {8, 14, false, true}, {9, 99, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ruleMet(ruleOf(c.mission), c.kills, c.objective), c.won) << "mission " << c.mission << " at " << c.kills;
    EXPECT_TRUE(ruleOf(4).closingCutScene);
    EXPECT_TRUE(ruleOf(8).closingCutScene);
    EXPECT_TRUE(ruleOf(4).firstGuard);
    EXPECT_FALSE(ruleOf(5).firstGuard);
    // Must be an ASSERT, since the lines below index the waves and would read out of range if
    // there were fewer.
    ASSERT_EQ(ruleOf(7).waves.size(), 2u);
    EXPECT_EQ(ruleOf(7).waves[0].atKills, 4);
    EXPECT_STREQ(ruleOf(7).waves[1].object, "level6Wave2");
    EXPECT_EQ(ruleOf(2).waves[0].atKills, 3);
}

TEST(MissionRules, KillTargetsAndCounterText) {
    // -1 stands for an empty target, as in mission 4.
    const int expected[] = {6, 7, 7, -1, 10, 8, 16, 14};
    for (int m = 1; m <= 8; ++m) EXPECT_EQ(killTarget(m).value_or(-1), expected[m - 1]) << m;
    EXPECT_FALSE(killTarget(9));
    EXPECT_EQ(killCounterText(3, 10), "3 / 10");
    // The HUD's counter: mission 4 is won by the escort, so kills there do
    // not read as "1 / 0".
    EXPECT_EQ(counterText(2, 3, 7), "3 / 7");
    EXPECT_EQ(counterText(4, 1, 0), "ESCORT");
    EXPECT_STREQ(counterCaption(2), "KILLS");
    EXPECT_STREQ(counterCaption(4), "GOAL");
}

TEST(MissionRules, CountdownLengthsAndDisplay) {
    const float lengths[] = {200, 200, 240, 200, 70, 260, 180, 320};
    for (int m = 1; m <= 8; ++m) EXPECT_EQ(countdownSeconds(m), lengths[m - 1]);
    EXPECT_EQ(countdownSeconds(9), 300);
    struct Case {
        float left;
        const char* text;
    };
    // Seconds round, so 30.5 shows 31, but cap at 59: 119.7 stays 1:59 instead of reaching 60.
    const Case cases[] = {{119.7f, "1:59"}, {59.5f, "0:59"}, {30.5f, "0:31"}, {70, "1:10"},
                          {320, "5:20"},     {0.2f, "0:00"}, {-0.5f, "0:00"}};
    for (const auto& c : cases) {
        const auto d = countdownDisplay(c.left);
        EXPECT_EQ(countdownText(d.minutes, d.seconds), c.text) << c.left;
    }
    // Only time below zero counts as stopped; exactly zero is still running.
    EXPECT_TRUE(countdownDisplay(-0.01f).stopped);
    EXPECT_FALSE(countdownDisplay(0.0f).stopped);
}

TEST(MissionRules, BombDrawsCoverTheirRangesAndTwoInSevenAreDuds) {
    // The fixed seed keeps the draws repeatable.
    fl::Random random(3);
    int duds = 0;
    bool sawA9 = false, sawB6 = false, sawBm7 = false;
    const int n = 7000;
    for (int i = 0; i < n; ++i) {
        const BombDraw d = drawBomb(random);
        ASSERT_GE(d.a, 3);
        ASSERT_LE(d.a, 9);
        ASSERT_GE(d.b, -7);
        ASSERT_LE(d.b, 6);
        sawA9 = sawA9 || d.a == 9;
        sawB6 = sawB6 || d.b == 6;
        sawBm7 = sawBm7 || d.b == -7;
        duds += !d.explodes();
    }
    EXPECT_TRUE(sawA9 && sawB6 && sawBm7);
    // 2000 duds expected, give or take 140.
    EXPECT_NEAR(duds, n * 2 / 7, n / 50);
}

TEST(MissionRules, MinutesPlayedEvents) {
    EXPECT_EQ(minutesPlayedEvent(4.5f), "MinutesPlayed:GreaterThanFour");
    EXPECT_EQ(minutesPlayedEvent(5.01f), "MinutesPlayed:GreaterThanFive");
    EXPECT_EQ(minutesPlayedEvent(0.1f), "MinutesPlayed:GreaterThanZero");
    // Thresholds are strict, so exactly one minute still reports the zero bucket.
    EXPECT_EQ(minutesPlayedEvent(1.0f), "MinutesPlayed:GreaterThanZero");
    EXPECT_EQ(minutesPlayedEvent(0.0f), "");
}

} // namespace
} // namespace game::rules
