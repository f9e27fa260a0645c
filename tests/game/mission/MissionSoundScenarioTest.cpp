// What a player hears on the way into a mission, played headless from the
// main menu as a player goes (the privacy answer, NEW GAME) and read from
// the trace's audio and dump records: the menus' march, the battlefield
// taken up by the holder that survived the menu at the mission's level, and
// the air-raid siren wailing from the mission's start.
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using fl::Json;
using namespace fl::test;

RunResult fromTheMainMenu(std::vector<Json> actions) {
    actions.insert(actions.begin(), {click(0.5, "PanelCanvas/PrivacyPanel/Card/Decline"),
                                     click(0.6, "MenuCanvas/NewGameButton")});
    return fl::test::playScript(actions, {"--scene", "MainMenu"}, "sound.json");
}

std::vector<Json> audio(const RunResult& r, const std::string& object) {
    std::vector<Json> out;
    for (const auto& rec : r.records("audio"))
        if (rec["object"] == object) out.push_back(rec);
    return out;
}

double sceneStart(const RunResult& r, const std::string& name) {
    for (const auto& s : r.records("scene"))
        if (s["name"] == name) return s["realtime"].get<double>();
    return -1.0;
}

TEST(MissionSound, FromTheMainMenuTheHolderPlaysTheBattlefieldAtItsMissionLevelAndTheSirenLoops) {
    const Json fields = {"clip", "volume", "loop"};
    const auto r = fromTheMainMenu({dump(0.4, "BackgroundSound", "AudioSource", fields),
                                    dump(3.0, "BackgroundSound", "AudioSource", fields),
                                    dump(3.0, "Sounds/AirRaid", "AudioSource", fields), {{"at", 3.1}, {"do", "quit"}}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();
    const double mission = sceneStart(r, "GamePlay");
    ASSERT_GT(mission, 0.0) << "NEW GAME opened the mission";

    std::vector<Json> holder;
    for (const auto& d : r.records("dump"))
        if (d["target"] == "BackgroundSound:AudioSource") holder.push_back(d["values"]);
    ASSERT_EQ(holder.size(), 2u) << "one holder, the menu's, found in both scenes";
    EXPECT_EQ(holder[0]["clip"], "menu_music");
    EXPECT_NEAR(holder[0]["volume"].get<double>(), 0.5, 1e-6);
    EXPECT_EQ(holder[1]["clip"], "background") << "the battlefield in the mission";
    EXPECT_NEAR(holder[1]["volume"].get<double>(), 0.15, 1e-6) << "lowered under the mission";
    EXPECT_TRUE(holder[1]["loop"].get<bool>());

    std::vector<std::string> tunes;
    for (const auto& a : audio(r, "BackgroundSound"))
        if (a["op"] == "play") tunes.push_back(a["clip"]);
    EXPECT_EQ(tunes, (std::vector<std::string>{"menu_music", "background"})) << "each tune started once";

    const auto siren = audio(r, "Sounds/AirRaid");
    ASSERT_FALSE(siren.empty());
    EXPECT_EQ(siren.front()["op"], "play");
    EXPECT_EQ(siren.front()["clip"], "siren");
    EXPECT_GE(siren.front()["realtime"].get<double>(), mission) << "with the mission";
    EXPECT_LT(siren.front()["realtime"].get<double>(), mission + 0.1);
    std::vector<Json> airRaid;
    for (const auto& d : r.records("dump"))
        if (d["target"] == "Sounds/AirRaid:AudioSource") airRaid.push_back(d["values"]);
    ASSERT_EQ(airRaid.size(), 1u);
    EXPECT_TRUE(airRaid[0]["loop"].get<bool>());
    EXPECT_LE(airRaid[0]["volume"].get<double>(), 0.25) << "at the opening's level or the mission's";
}

} // namespace
} // namespace game
