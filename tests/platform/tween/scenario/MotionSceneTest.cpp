// The frontline binary running a scene that uses sound, a tween, the
// soldier rig's Animator, a spline patrol, the follow camera and the
// minimap, driven by a script and read back from the trace.
#include "support/RunFrontline.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

namespace fl::test {
namespace {

const std::string kData = std::string(FRONTLINE_TEST_DATA) + "/motion";

TEST(MotionScene, SoundsPlayAndATweenMovesTheCrate) {
    const RunResult r = runFrontline({"--scenes", kData + "/scenes", "--scene", "Motion", "--script", kData + "/Motion.script.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();

    // Sound: the music on waking, the shot at 0.5 s, a delayed shot asked
    // for at 0.6 s that starts half a second of game time later.
    std::vector<std::string> heard;
    for (const auto& a : r.records("audio")) heard.push_back(a.value("object", "") + " " + a.value("op", ""));
    EXPECT_EQ(heard, (std::vector<std::string>{"Music play", "Gun play", "Gun playDelayed", "Gun play"}));
    const auto audio = r.records("audio");
    ASSERT_EQ(audio.size(), 4u);
    EXPECT_EQ(audio[0]["clip"], "background");
    EXPECT_EQ(audio[1]["clip"], "shot");
    EXPECT_NEAR(audio[3]["time"].get<double>() - audio[2]["time"].get<double>(), 0.5, 1.0 / 60 + 1e-6);

    // The crate's tween: half way at 0.5 s, at its target after its second.
    const auto crate = dumpsOf(r, "Crate");
    ASSERT_EQ(crate.size(), 2u);
    EXPECT_NEAR(crate[0]["position"][0].get<double>(), 2.0, 0.1);
    EXPECT_NEAR(crate[1]["position"][0].get<double>(), 4.0, 1e-4);

    // The dead soldier lies in the rig's "dead" pose where its patrol stopped.
    const auto body = dumpsOf(r, "Soldier/body");
    ASSERT_EQ(body.size(), 1u);
    EXPECT_NEAR(body[0]["position"][1].get<double>(), 0.15, 1e-3) << "the body is down on the ground";

    // The follow camera sits behind and above the crate it follows.
    const auto cam = dumpsOf(r, "FollowCam");
    ASSERT_EQ(cam.size(), 1u);
    EXPECT_NEAR(cam[0]["position"][0].get<double>(), 4.0, 1e-3);
    EXPECT_GT(cam[0]["position"][1].get<double>(), 1.5);
    EXPECT_LT(cam[0]["position"][2].get<double>(), 0.0);

    const auto marker = dumpsOf(r, "Soldier:MinimapMarker");
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0]["visible"], false);
}

// A script writes the animator's parameters through its field table, as a
// scene file does: the soldier standing in his pose goes down from the
// next frame on.
TEST(MotionScene, AScriptSetOfAnAnimatorBoolShowsTheNextFrame) {
    const RunResult r = runFrontline({"--scenes", kData + "/scenes", "--scene", "Motion", "--script", kData + "/AnimatorSet.script.json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();
    const auto body = dumpsOf(r, "Soldier/body");
    ASSERT_EQ(body.size(), 3u);
    EXPECT_NEAR(body[0]["position"][1].get<double>(), 1.0, 1e-3) << "standing before the write";
    EXPECT_LT(body[1]["position"][1].get<double>(), 0.95) << "falling one frame after it";
    EXPECT_NEAR(body[2]["position"][1].get<double>(), 0.15, 1e-3) << "down in the dead pose";
}

} // namespace
} // namespace fl::test
