// The openings as a player meets them, played headless from scripts: under
// a cut scene the HUD is hidden and the rig takes no input; Enter, Space or
// the pad's A skips straight to the hand-over, which does everything the
// opening's own end does, while the countdown keeps running from the
// mission's first frame.
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using fl::Json;
using namespace fl::test;

Json dumpStats(double at) { return fl::test::dumpStatic(at, Json::array(), "MissionStats"); }

// A press of one of the skip controls, held for a frame.
std::vector<Json> press(double at, const char* kind, const char* name) {
    if (std::string(kind) == "key") return {key(at, name, "down"), key(at + 0.05, name, "up")};
    return {button(at, name, "down"), button(at + 0.05, name, "up")};
}

TEST(OpeningSkip, EnterSpaceOrThePadsASkipTheFlyByToItsHandOver) {
    struct Case {
        const char* kind;
        const char* name; // the pad's A publishes "Jump"
        int mission;
    };
    const Case cases[] = {{"key", "Return", 2}, {"key", "Space", 5}, {"button", "Jump", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool four = c.mission == 4;
        const char* player = four ? "@fpPlayer" : "@player";
        std::vector<Json> actions = {dump(0.9, "@skipHint"), dump(1.1, "@skipHint"), dump(2.9, "@mainCanvas"),
                                     dump(2.9, "@followCam")};
        for (const Json& a : press(3.0, c.kind, c.name)) actions.push_back(a);
        for (const char* o : {"@followCam", "@dialogScript", "@mainCanvas", "@skipHint", "@level1Friends"})
            actions.push_back(dump(3.2, o));
        actions.push_back(dump(3.2, player));
        actions.push_back(dump(3.2, "@planeSound", "AudioSource", {"volume"}));
        actions.push_back(dump(3.2, player, "PlayerInventory", {"itemTypes"}));
        actions.push_back(dump(3.2, "Timer", "Timer", {"timeLeft"}));
        // The fly-by's own later steps are gone: nothing comes back on at 11 s.
        actions.push_back(dump(12.0, "@followCam"));
        actions.push_back(quit(12.1));
        auto r = playMission(c.mission, actions);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(activeAt(r, "@skipHint", 0)) << "no hint in the first second";
        EXPECT_TRUE(activeAt(r, "@skipHint", 1));
        EXPECT_FALSE(activeAt(r, "@mainCanvas", 0)) << "the HUD is hidden under the fly-by";
        EXPECT_TRUE(activeAt(r, "@followCam", 0));
        EXPECT_FALSE(activeAt(r, "@followCam", 1)) << "skipped";
        EXPECT_TRUE(activeAt(r, "@dialogScript", 0)) << "the objective box of the hand-over";
        EXPECT_TRUE(activeAt(r, "@mainCanvas", 1));
        EXPECT_FALSE(activeAt(r, "@skipHint", 2));
        EXPECT_TRUE(activeAt(r, "@level1Friends", 0));
        EXPECT_TRUE(activeAt(r, player, 0));
        EXPECT_EQ(dumpsOf(r, "@planeSound:AudioSource")[0]["volume"], 1.0);
        EXPECT_EQ(dumpsOf(r, std::string(player) + ":PlayerInventory")[0]["itemTypes"],
                  four ? Json::array({"MedicKit"}) : Json::array());
        // The countdown ran from the first frame, skip or not.
        const double countdown = c.mission == 5 ? 70 : 200;
        EXPECT_NEAR(dumpsOf(r, "Timer:Timer")[0]["timeLeft"].get<double>(), countdown - 3.2, 0.05);
        EXPECT_FALSE(activeAt(r, "@followCam", 2));
    }
}

TEST(OpeningSkip, MissionOnesCutSceneTakesNoInputAndASkipEndsTheWholeOpening) {
    std::vector<Json> actions = {button(2.0, "RT", "down"), dump(2.5, "@mainCanvas"), dump(2.5, "@shooterCanvas"),
                                 dumpStats(2.6), button(2.6, "RT", "up")};
    for (const Json& a : press(4.0, "key", "Return")) actions.push_back(a);
    for (const char* o : {"@level1Cutscene", "@followCam", "@dialogScript", "@mainCanvas"})
        actions.push_back(dump(4.2, o));
    actions.push_back(dump(4.2, "@airRaid", "AudioSource", {"volume"}));
    // Past the cut scene's own switch to the fly-by (25 s) and its hand-over (36 s).
    actions.push_back(dump(26.0, "@followCam"));
    actions.push_back(dump(26.0, "@level1Cutscene"));
    actions.push_back(quit(26.1));
    auto r = playMission(1, actions);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(activeAt(r, "@mainCanvas", 0)) << "no HUD under the cut scene";
    const auto stats = dumpsOf(r, "MissionStats");
    EXPECT_EQ(stats[0]["shotsFired"], 0) << "the trigger held under the cut scene fired nothing";
    EXPECT_FALSE(activeAt(r, "@level1Cutscene", 0));
    EXPECT_FALSE(activeAt(r, "@followCam", 0)) << "straight past the fly-by";
    EXPECT_TRUE(activeAt(r, "@dialogScript", 0));
    EXPECT_TRUE(activeAt(r, "@mainCanvas", 1));
    EXPECT_EQ(dumpsOf(r, "@airRaid:AudioSource")[0]["volume"], 0.25);
    EXPECT_FALSE(activeAt(r, "@followCam", 1)) << "the cut scene's later steps were dropped";
    EXPECT_FALSE(activeAt(r, "@level1Cutscene", 1));
}

TEST(OpeningSkip, APausedOpeningTakesNoSkipAndAfterTheHandOverThePressesAreThePlayers) {
    const Json pause = {{"at", 1.5}, {"do", "call"}, {"component", "GamePlayManager"}, {"op", "pauseGame"}};
    const Json resume = {{"at", 2.5}, {"do", "call"}, {"component", "GamePlayManager"}, {"op", "resumeGame"}};
    std::vector<Json> actions = {pause};
    for (const Json& a : press(2.0, "key", "Return")) actions.push_back(a);
    actions.push_back(dump(2.2, "@followCam"));
    actions.push_back(resume);
    for (const Json& a : press(3.0, "key", "Return")) actions.push_back(a);
    actions.push_back(dump(3.2, "@followCam"));
    // GO, then the trigger: now the rifle fires.
    actions.push_back({{"at", 3.5}, {"do", "click"}, {"object", "DialogCanvas/ObjectiveBox/Card/Body/Go"}});
    actions.push_back(button(4.0, "RT", "down"));
    actions.push_back(button(4.3, "RT", "up"));
    actions.push_back(dumpStats(4.5));
    actions.push_back(quit(4.6));
    auto r = playMission(2, actions);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(activeAt(r, "@followCam", 0)) << "a pause holds the opening";
    EXPECT_FALSE(activeAt(r, "@followCam", 1));
    EXPECT_EQ(dumpsOf(r, "MissionStats")[0]["shotsFired"], 1);
}

} // namespace
} // namespace game
