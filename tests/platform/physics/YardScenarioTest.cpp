// The physics and navigation components working from a scene file, through
// the game binary: a crate falls through an alarm volume onto the ground, a
// lamp too heavy for its chain breaks loose, and a soldier walks round a wall.
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fl::test {
namespace {

const std::string kData = std::string(FRONTLINE_TEST_DATA) + "/physics";

TEST(YardScenario, BodiesTriggersJointsAndAgentsWorkFromASceneFile) {
    const RunResult r = runFrontline({"--scenes", kData + "/scenes", "--scene", "Yard", "--script",
                                      kData + "/yard.script.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The message after << is built only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();

    std::vector<std::string> events;
    for (const Json& p : r.records("physics")) {
        // A break record names one object and a force instead of a pair, so it is handled before a
        // and b are read.
        if (p["event"] == "jointBreak") {
            events.push_back("jointBreak " + p["object"].get<std::string>());
            EXPECT_GT(p["force"].get<float>(), 50.0f);
            continue;
        }
        std::string a = p["a"], b = p["b"];
        // The two names are put in alphabetical order, so a contact reported as Crate then
        // AlarmZone still reads "AlarmZone Crate".
        if (a > b) std::swap(a, b);
        events.push_back(p["event"].get<std::string>() + " " + a + " " + b);
    }
    // The whole list is compared in order, so a repeated enter or an extra contact fails as surely
    // as a lost one.
    EXPECT_EQ(events, (std::vector<std::string>{"jointBreak Lamp", "triggerEnter AlarmZone Crate",
                                                "triggerExit AlarmZone Crate"}));

    const auto dumps = r.records("dump");
    // The dumps are read by index below, in the order they were traced, so the count has to hold
    // before any is opened.
    ASSERT_EQ(dumps.size(), 6u);
    const Json crate = dumps[0]["values"]["position"];
    EXPECT_NEAR(crate[1].get<float>(), 0.5f, 0.05f) << "the crate rests on the ground";
    EXPECT_NEAR(crate[0].get<float>(), 8.0f, 0.05f);
    EXPECT_NEAR(dumps[1]["values"]["velocity"][1].get<float>(), 0.0f, 0.05f);
    EXPECT_LT(dumps[2]["values"]["position"][1].get<float>(), 0.5f) << "the lamp fell";

    const Json walker = dumps[3]["values"]["position"];
    EXPECT_NEAR(walker[0].get<float>(), 0.0f, 0.5f);
    EXPECT_NEAR(walker[2].get<float>(), 4.5f, 0.3f) << "stopped half a metre short of its destination";
    EXPECT_LT(dumps[4]["values"]["remainingDistance"].get<float>(), 0.6f);
    const Json back = dumps[5]["values"]["position"];
    EXPECT_NEAR(back[2].get<float>(), -4.5f, 0.3f) << "sent back by the script, round the wall again";
}

TEST(YardScenario, TheSameRunGivesTheSameContactsAndPlaces) {
    auto run = [] {
        const RunResult r = runFrontline({"--scenes", kData + "/scenes", "--scene", "Yard", "--script",
                                          kData + "/yard.script.json"});
        std::vector<Json> kept;
        for (const Json& rec : r.trace) {
            if (rec["kind"] != "physics" && rec["kind"] != "dump") continue;
            Json copy = rec;
            // Everything left in the record must match exactly, floats included; this field is
            // left out of the comparison.
            copy.erase("realtime");
            kept.push_back(copy);
        }
        return kept;
    };
    const auto first = run();
    // Two runs that traced nothing would also compare equal, so an empty first run fails here.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(), first) << "bodies and agents move the same way every run";
}

TEST(YardScenario, ABadLayersFileStopsTheRunWithOneLineNamingIt) {
    // Layers 4 and 9 claim the same name; the error is expected at the second of them, /layers/9,
    // and mentions the first.
    const std::string layers = writeTempFile("data/config/layers.json", R"({"layers": {"4": "Water", "9": "Water"}})");
    writeTempFile("data/scenes/Empty.scene.json", R"({"objects": []})");
    // Cutting "/config/layers.json" off the end leaves the data directory that holds both
    // temporary files, which is what --data takes.
    const std::string data = layers.substr(0, layers.size() - std::string("/config/layers.json").size());
    const std::string store = tempDir() + "/layers-settings.db";
    const RunResult r = runFrontline({"--data", data, "--scene", "Empty", "--seconds", "0.1", "--settings", store,
                                      "--pref", "unlockedLevels=3"});
    EXPECT_EQ(r.status, 2) << "a bad configuration";
    // The run is given a preference and a place to store it, so a missing file shows it stopped
    // before writing settings.
    EXPECT_FALSE(std::filesystem::exists(store)) << "nothing is stored";
    EXPECT_NE(r.err.find("frontline: " + layers + ": /layers/9: name already used by layer 4"), std::string::npos)
        << r.err;
}

} // namespace
} // namespace fl::test
