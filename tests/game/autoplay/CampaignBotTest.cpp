// The game playing itself headless from the main menu, with nothing but the
// player's controls, over a field of two missions (tests/data/autoplay,
// written by tools/scenes/autoplay_field.py): the flow through the menus,
// the figures it prints, the same run for the same seed, a pond it walks
// round, a health pack when low, and the status when a mission cannot be
// won.
#include "game/mission/MissionResult.h"
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace game {
namespace {

using fl::Json;
using fl::test::RunResult;

const std::string kField = std::string(FRONTLINE_TEST_DATA) + "/autoplay/scenes";

// A settings file in a folder of its own, as a newcomer's first run has:
// the kept navigation meshes beside it start empty too.
std::string freshSettings() {
    static int runs = 0;
    const auto dir = std::filesystem::path(fl::test::tempDir()) / ("autoplay-run-" + std::to_string(++runs));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return (dir / "settings.db").string();
}

RunResult play(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--autoplay", "--scenes", kField, "--offline", "--settings", freshSettings()};
    args.insert(args.end(), extra.begin(), extra.end());
    return fl::test::runFrontline(args);
}

std::vector<Json> botRecords(const RunResult& r, const std::string& event) {
    std::vector<Json> out;
    for (const auto& rec : r.records("autoplay"))
        if (rec["event"] == event) out.push_back(rec);
    return out;
}

// The first record where two traces part, without the wall-clock field;
// empty when they are the same. A run that finds the navigation mesh an
// earlier one kept beside its settings says it read it from there; the
// mesh, and so the run, must be the same either way.
std::string firstDifference(const RunResult& a, const RunResult& b) {
    const std::string fromCache = " (read from the cache)";
    auto plain = [&](const std::vector<Json>& trace, std::size_t i) {
        Json rec = i < trace.size() ? trace[i] : Json();
        if (!rec.is_object()) return rec;
        rec.erase("realtime");
        if (rec["kind"] == "log" && rec["message"].is_string()) {
            std::string m = rec["message"];
            if (m.ends_with(fromCache)) rec["message"] = m.substr(0, m.size() - fromCache.size());
        }
        return rec;
    };
    const std::size_t n = std::max(a.trace.size(), b.trace.size());
    for (std::size_t i = 0; i < n; ++i) {
        const Json x = plain(a.trace, i), y = plain(b.trace, i);
        if (x != y) return "record " + std::to_string(i) + ": " + x.dump() + " against " + y.dump();
    }
    return "";
}

TEST(CampaignBot, PlaysFromTheMainMenuThroughTwoMissionsWithHeadShotsAndTheSameTraceForTheSameSeed) {
    const RunResult r = play({"--missions", "1-2", "--seed", "4"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();

    std::vector<std::string> scenes;
    for (const auto& s : r.records("scene")) scenes.push_back(s["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "LevelSelection", "GamePlay", "GamePlay"}))
        << "privacy accepted, MISSIONS, mission 1, PLAY, then NEXT";

    const auto missions = botRecords(r, "mission");
    ASSERT_EQ(missions.size(), 2u);
    const int targets[] = {6, 7};
    for (int i = 0; i < 2; ++i) {
        const Json& m = missions[static_cast<std::size_t>(i)];
        EXPECT_EQ(m["mission"], i + 1);
        EXPECT_EQ(m["result"], "won");
        EXPECT_EQ(m["attempt"], 1);
        EXPECT_GE(m["kills"].get<int>(), targets[i]);
        EXPECT_GE(m["shots"].get<int>(), m["kills"].get<int>()) << "every kill took a round of ours";
        EXPECT_GE(m["hits"].get<int>(), m["kills"].get<int>());
        EXPECT_GT(m["headShots"].get<int>(), m["kills"].get<int>() / 2) << "heads are aimed at first";
        EXPECT_GT(m["gameSeconds"].get<double>(), 1.0);
        EXPECT_LT(m["gameSeconds"].get<double>(), 150.0);
    }
    // The bot reports the figures the complete panel showed: the
    // controller's own line of the result, written as the panel came up.
    std::vector<std::string> panels;
    for (const auto& rec : r.records("log"))
        if (rec["message"].get<std::string>().rfind("result: ", 0) == 0) panels.push_back(rec["message"]);
    ASSERT_EQ(panels.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Json& m = missions[i];
        const std::string expected = "result: " + results::starText(m["stars"].get<int>()) + " accuracy " +
                                     std::to_string(m["accuracy"].get<int>()) + "% in ";
        EXPECT_EQ(panels[i].substr(0, expected.size()), expected) << m.dump();
    }
    const auto summary = botRecords(r, "summary");
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0]["won"], 2);
    EXPECT_EQ(summary[0]["planned"], 2);

    // The way round the wall passes a pond; the bot steps round it.
    for (const auto& p : r.records("physics")) {
        const bool playerAndPond = (p["a"] == "Player" && p["b"] == "Water") || (p["a"] == "Water" && p["b"] == "Player");
        EXPECT_FALSE(p["event"] == "triggerEnter" && playerAndPond) << p.dump();
    }

    // What a person reads on the terminal.
    EXPECT_NE(r.out.find("Mission 1  won"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Mission 2  won"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Campaign: 2 of 2 missions won in 2 tries"), std::string::npos) << r.out;

    // The completion stored the progress, as a player's would.
    bool unlockedThird = false;
    for (const auto& s : r.records("settings"))
        unlockedThird = unlockedThird || (s["op"] == "set" && s["key"] == "unlockedLevels" && s["value"] == 3);
    EXPECT_TRUE(unlockedThird);

    const RunResult again = play({"--missions", "1-2", "--seed", "4"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(firstDifference(again, r), "") << "the same seed gives the same run";
}

// Whether the game's gameplay scene puts enemy soldiers in mission `n`.
bool missionHasSoldiers(const Json& node, int n, bool inside = false) {
    if (node.is_object()) {
        if (!inside && node.value("name", "") == "Mission" + std::to_string(n)) inside = true;
        if (inside) {
            const std::string prefab = node.value("prefab", "");
            if (prefab == "EnemySoldier" || prefab == "EnemyCrouch" || prefab == "EnemyPosChanger") return true;
        }
        for (const auto& [key, value] : node.items())
            if (missionHasSoldiers(value, n, inside)) return true;
    } else if (node.is_array()) {
        for (const auto& value : node)
            if (missionHasSoldiers(value, n, inside)) return true;
    }
    return false;
}

// The game's own campaign from a fresh start, every mission won at the
// first try for seeds 1 to 5 (while mission 4 has no objective to reach,
// missions 1 to 3, and 5 to 8 with mission 5 unlocked).
class CampaignBotSeed : public ::testing::TestWithParam<int> {};

// Whether mission `n` holds an objective point (a DestinationPoint).
bool missionHasObjective(const Json& node, int n, bool inside = false) {
    if (node.is_object()) {
        if (!inside && node.value("name", "") == "Mission" + std::to_string(n)) inside = true;
        if (inside && node.value("type", "") == "DestinationPoint") return true;
        for (const auto& [key, value] : node.items())
            if (missionHasObjective(value, n, inside)) return true;
    } else if (node.is_array()) {
        for (const auto& value : node)
            if (missionHasObjective(value, n, inside)) return true;
    }
    return false;
}

// The stretches of the campaign a player can play through: the whole of it
// once mission 4 holds the medic camp's objective, else the missions won by
// kills on either side of it.
std::vector<std::pair<int, int>> playableRuns(const Json& scene) {
    for (int m = 1; m <= 8; ++m)
        if (m != 4 && !missionHasSoldiers(scene, m)) return {};
    if (missionHasObjective(scene, 4)) return {{1, 8}};
    return {{1, 3}, {5, 8}};
}

RunResult playGame(int seed, int first, int last, const std::string& settings = freshSettings()) {
    return fl::test::runFrontline({"--autoplay", "--offline", "--settings", settings, "--seed",
                                   std::to_string(seed), "--pref", "unlockedLevels=" + std::to_string(first),
                                   "--missions", std::to_string(first) + "-" + std::to_string(last)});
}

TEST_P(CampaignBotSeed, WinsEveryMissionItCanReachAtTheFirstTry) {
    std::ifstream in(std::string(FRONTLINE_SOURCE_DIR) + "/scenes/GamePlay.scene.json");
    const Json scene = Json::parse(in, nullptr, false);
    const auto runs = playableRuns(scene);
    if (runs.empty()) GTEST_SKIP() << "the game's missions have no soldiers yet";
    for (const auto& [first, last] : runs) {
        const RunResult r = playGame(GetParam(), first, last);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        const auto missions = botRecords(r, "mission");
        ASSERT_EQ(missions.size(), static_cast<std::size_t>(last - first + 1)) << r.out;
        for (const auto& m : missions) {
            EXPECT_EQ(m["result"], "won") << m.dump();
            EXPECT_EQ(m["attempt"], 1) << m.dump();
        }
        EXPECT_TRUE(r.errors().empty()) << r.errors().front();
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CampaignBotSeed, ::testing::Values(1, 2, 3, 4, 5));

TEST(CampaignBot, PlaysTheGamesOwnMissionsTheSameWayTwiceForTheSameSeed) {
    std::ifstream in(std::string(FRONTLINE_SOURCE_DIR) + "/scenes/GamePlay.scene.json");
    const Json scene = Json::parse(in, nullptr, false);
    const auto runs = playableRuns(scene);
    if (runs.empty()) GTEST_SKIP() << "the game's missions have no soldiers yet";
    for (const auto& [first, last] : runs) {
        // The second run starts from settings of its own beside the first
        // one's, so it reads the meshes the first one built and kept.
        const std::string settings = freshSettings();
        const RunResult r = playGame(7, first, last, settings);
        const RunResult again = playGame(7, first, last, settings + ".again");
        EXPECT_EQ(botRecords(r, "mission").size(), static_cast<std::size_t>(last - first + 1)) << r.out;
        EXPECT_EQ(firstDifference(again, r), "") << "the same seed gives the same run";
    }
}

TEST(CampaignBot, UsesAHealthPackThroughTheMedicButtonWhenItsHealthRunsLow) {
    // The health bar drops to 25 a few seconds into mission 1, as a
    // burst of enemy fire would leave it (game time: the bullet camera
    // slows it down now and then).
    const Json script = {{"actions", {{{"at", 4.0}, {"clock", "game"}, {"do", "set"}, {"object", "MainCanvas/HealthFrame/HealthBar"},
                                       {"component", "Slider"}, {"field", "value"}, {"value", 25}},
                                      {{"at", 12.0}, {"clock", "game"}, {"do", "dump"}, {"object", "MainCanvas/HealthFrame/HealthBar"},
                                       {"component", "Slider"}, {"fields", {"value"}}}}}};
    const std::string file = fl::test::writeTempFile("autoplay-medic.json", script.dump());
    const RunResult r = play({"--missions", "1-1", "--script", file});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    bool packUsed = false;
    for (const auto& s : r.records("settings"))
        packUsed = packUsed || (s["op"] == "set" && s["key"] == "healthPacks" && s["value"] == 2);
    EXPECT_TRUE(packUsed) << "one of the three packs went";
    const auto dumps = r.records("dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_GT(dumps[0]["values"]["value"].get<double>(), 25.0) << "and the health bar rose";
}

TEST(CampaignBot, AMissionNotWonInThreeTriesEndsTheRunWithItsOwnStatus) {
    // Mission 3 of the field has no one to fight: each try runs out of time.
    const RunResult r = play({"--missions", "3-3", "--pref", "unlockedLevels=3"});
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    const auto missions = botRecords(r, "mission");
    ASSERT_EQ(missions.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(missions[static_cast<std::size_t>(i)]["result"], "lost");
        EXPECT_EQ(missions[static_cast<std::size_t>(i)]["attempt"], i + 1);
    }
    EXPECT_NE(r.out.find("Mission 3 (try 3)  lost"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Mission 3 could not be won in 3 tries"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Campaign: 0 of 1 missions won in 3 tries"), std::string::npos) << r.out;
}

TEST(CampaignBot, GivesUpWhenPlayLeadsNowhere) {
    // Menus without a gameplay scene: PLAY starts a load that fails, and
    // the bot, which cannot tell, must not click it for ever.
    const auto dir = std::filesystem::temp_directory_path() / "frontline-autoplay-nogameplay" / "scenes";
    std::filesystem::create_directories(dir);
    for (const char* scene : {"MainMenu", "LevelSelection"})
        std::filesystem::copy_file(kField + "/" + scene + ".scene.json", dir / (std::string(scene) + ".scene.json"),
                                   std::filesystem::copy_options::overwrite_existing);
    const RunResult r = fl::test::runFrontline({"--autoplay", "--scenes", dir.string(), "--offline"});
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_NE(r.out.find("The game did not move on from LevelSelection after 12 clicks"), std::string::npos) << r.out;
    EXPECT_LT(r.trace.back()["realtime"].get<double>(), 30.0) << "it gave up within seconds";
}

TEST(CampaignBot, ARunCutShortStillSaysWhatWasPlayed) {
    const RunResult r = play({"--missions", "1-2", "--seconds", "20"});
    EXPECT_EQ(r.status, 3) << r.out << r.err;
    EXPECT_NE(r.out.find("The run ended before the campaign was done"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Campaign: 0 of 2 missions won in 0 tries"), std::string::npos) << r.out;
    ASSERT_EQ(botRecords(r, "summary").size(), 1u);
}

TEST(CampaignBot, ABadMissionRangeIsRefusedBeforeAnythingRuns) {
    for (const char* range : {"0-2", "3-9", "5-2", "2", "1-2x", "a-b"}) {
        const RunResult r = play({"--missions", range});
        EXPECT_EQ(r.status, 2) << range;
        EXPECT_NE(r.err.find("--missions"), std::string::npos) << range << ": " << r.err;
        EXPECT_TRUE(r.trace.empty()) << range;
    }
}

} // namespace
} // namespace game
