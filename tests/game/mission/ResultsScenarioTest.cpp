// The mission's result: the stars by the rule the panel states, the figures
// on the complete panel, the best records kept in the stored settings
// across runs and shown on the level tiles, and the same figures in the
// bot's report.
#include "game/mission/MissionResult.h"
#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using fl::Json;
using namespace fl::test;

// The rows move one condition at a time. With 90 s of 300 left the time star is out of reach, so
// those rows earn only the accuracy star, and the rows without a hit can earn only the time star.
// 119 hits of 200 is 59.5%, which passes because the percentage is rounded before it is compared
// with 60.
TEST(MissionResult, StarsFollowTheRuleOnThePanel) {
    struct Case {
        const char* what;
        bool won;
        int shots, hits;
        double timeLeft; // of a 300 s countdown
        int stars;
    };
    const Case cases[] = {
        {"the win alone", true, 10, 5, 90, 1},
        {"60% is accurate", true, 10, 6, 90, 2},
        {"59.5% rounds to 60%", true, 200, 119, 90, 2},
        {"more than a third of the time left", true, 10, 0, 100.5, 2},
        {"exactly a third is not more", true, 10, 0, 100, 1},
        {"no shot fired: 0%", true, 0, 0, 290, 2},
        {"every star", true, 4, 4, 250, 3},
        {"a lost mission has none", false, 4, 4, 250, 0},
    };
    for (const auto& c : cases) {
        MissionResult r;
        r.won = c.won;
        r.shotsFired = c.shots;
        r.hits = c.hits;
        r.countdown = 300;
        r.timeLeft = c.timeLeft;
        EXPECT_EQ(r.stars(), c.stars) << c.what;
    }
    // Five hits from three rounds would be 167%, so the percentage has to stop at 100.
    MissionResult twice;
    twice.shotsFired = 3;
    twice.hits = 5; // one round through two soldiers counts once
    EXPECT_EQ(twice.accuracyPercent(), 100);
    EXPECT_EQ(results::starText(2), "\u2605\u2605\u2606");
}

// Names the registry outright, since these scripts write to both MissionStats and GameConstants.
Json set(double at, const char* registry, const char* field, Json value) {
    return fl::test::setStatic(at, field, std::move(value), registry);
}

RunResult run(const char* scene, const std::vector<Json>& actions, const std::string& settings,
              std::vector<std::string> extra = {}) {
    // The settings file is passed on every call, so runs given the same path see the records the
    // earlier ones stored.
    extra.insert(extra.begin(), {"--scene", scene, "--settings", settings});
    return fl::test::playScript(actions, extra);
}

std::string textOf(const RunResult& r, const std::string& object) {
    for (const auto& rec : r.records("dump"))
        if (rec["target"] == object + ":Text") return rec["values"]["text"];
    // A missing dump is recorded as a failure before the empty string goes back. Without it, a
    // check that expects an empty text would pass with nothing dumped.
    ADD_FAILURE() << "no dump of " << object;
    return "";
}

// Mission 2 won 3 s in: the opening skipped with Enter, `hits` of ten
// rounds struck, four head shots, and the seventh kill.
RunResult winMissionTwo(const std::string& settings, int hits) {
    // The figures go in at 0.9, before the seventh kill at 1.0 decides the win. The completion
    // follows 2 s after that kill, at about 3.0, which is the time the panel shows as 0:03.
    std::vector<Json> actions = {
        {{"at", 0.5}, {"do", "key"}, {"key", "Return"}, {"state", "down"}},
        {{"at", 0.55}, {"do", "key"}, {"key", "Return"}, {"state", "up"}},
        set(0.9, "MissionStats", "shotsFired", 10), set(0.9, "MissionStats", "hits", hits),
        set(0.9, "MissionStats", "headShots", 4), set(1.0, "GameConstants", "enemyDeadCount", 7)};
    // Read at 3.5, half a second after the panel is due.
    for (const char* o : {"@resultStars", "@resultKills", "@resultKillsLabel", "@resultHeadShots", "@resultShots",
                          "@resultAccuracy", "@resultTime", "@resultBest", "@resultRule"})
        actions.push_back(text(3.5, o));
    actions.push_back(quit(3.6));
    // The pref is written again on each run. The first win unlocks mission 3 in the same file, and
    // without the pref the second run would not start in mission 2.
    return run("GamePlay", actions, settings, {"--pref", "unlockedLevels=2"});
}

TEST(MissionResults, TheCompletePanelShowsTheFiguresAndTheBestIsKeptAcrossRunsAndShownOnTheTiles) {
    const std::string settings = fl::test::tempDir() + "/records.db";
    // A database left by an earlier run would hold a best already, and the first win could then
    // not be a new one in all three figures.
    std::remove(settings.c_str());

    // 7 of 10 is 70%, above the 60% line, and a win after 3 s leaves far more than a third of the
    // countdown: three stars.
    auto first = winMissionTwo(settings, 7);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(textOf(first, "@resultStars"), "\u2605\u2605\u2605");
    EXPECT_EQ(textOf(first, "@resultKillsLabel"), "KILLS");
    EXPECT_EQ(textOf(first, "@resultKills"), "7 / 7");
    EXPECT_EQ(textOf(first, "@resultHeadShots"), "4");
    EXPECT_EQ(textOf(first, "@resultShots"), "10");
    EXPECT_EQ(textOf(first, "@resultAccuracy"), "70%");
    EXPECT_EQ(textOf(first, "@resultTime"), "0:03");
    EXPECT_EQ(textOf(first, "@resultBest"), "NEW BEST: stars, time, accuracy");
    EXPECT_EQ(textOf(first, "@resultRule"), results::kStarRule);

    // A worse try: two stars, and the panel repeats the best so far.
    auto second = winMissionTwo(settings, 5);
    ASSERT_EQ(second.status, 0) << second.err;
    // 5 of 10 is 50%, so only the accuracy star is lost. The time only equals the record, and an
    // equal figure is not announced as a new best.
    EXPECT_EQ(textOf(second, "@resultStars"), "\u2605\u2605\u2606");
    EXPECT_EQ(textOf(second, "@resultBest"), "Best: \u2605\u2605\u2605  0:03  70%");

    fl::Settings stored;
    std::string error;
    ASSERT_TRUE(stored.open(settings, error)) << error;
    // The default of -1 is no possible record, so a key that was never written fails here instead
    // of passing as a zero.
    EXPECT_EQ(stored.getInt("bestStars2", -1), 3);
    EXPECT_EQ(stored.getInt("bestSeconds2", -1), 3);
    EXPECT_EQ(stored.getInt("bestAccuracy2", -1), 70);
    // Only the mission that was won gets records; mission 1 was never played in this file.
    EXPECT_FALSE(stored.hasKey("bestStars1"));
    // Closed before the next run opens the same file.
    stored.close();

    // The tiles: mission 2's best, mission 3 open and not yet won, 4 locked.
    auto tiles = run("LevelSelection", {text(0.3, "@stars2"), text(0.3, "@stars3"), text(0.3, "@stars4"), quit(0.4)},
                     settings);
    ASSERT_EQ(tiles.status, 0) << tiles.err;
    EXPECT_EQ(textOf(tiles, "@stars2"), "\u2605\u2605\u2605");
    EXPECT_EQ(textOf(tiles, "@stars3"), "\u2606\u2606\u2606");
    // A locked tile has an empty text, unlike an open one without a win, which has three hollow
    // stars.
    EXPECT_EQ(textOf(tiles, "@stars4"), "");
}

// No kill is set here: the objective flag alone ends the mission, and the panel swaps both the
// label and the "n / m" figure. The dumps at 20.0 leave 8 s after the flag for the completion to
// arrive.
TEST(MissionResults, MissionFourCountsItsObjectiveInPlaceOfKills) {
    const std::string settings = fl::test::tempDir() + "/records4.db";
    std::remove(settings.c_str());
    auto r = run("GamePlay",
                 {set(12.0, "GameConstants", "firstObjectiveCleared", true), text(20.0, "@resultKillsLabel"),
                  text(20.0, "@resultKills"), quit(20.1)},
                 settings, {"--pref", "unlockedLevels=4"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(textOf(r, "@resultKillsLabel"), "OBJECTIVE");
    EXPECT_EQ(textOf(r, "@resultKills"), "reached");
}

} // namespace
} // namespace game
