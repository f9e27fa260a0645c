/*
 * Drives an Animation component on a small rifle model and compares its two outputs: the clip
 * clock, read back as normalised time and weight, and the pose, read from the bolt's local z or
 * the model's yaw. A Clips test begins with the model loaded and "Idle" playing, calls play, stop
 * or crossFade, then advances frames before it looks at the pose. The last test uses the bare
 * fixture, because its scene has to fail while loading.
 */
#include "AnimFixture.h"

#include "platform/anim/Animation.h"

namespace fl::test {
namespace {

// A rifle model: "Idle" holds the bolt home, "Bolt" (1 s) pulls it back
// 0.1 along -z and returns it, "Spin" loops a turn of the whole model.
const char* kRifle = R"({"objects": [{"name": "Rifle", "children": [{"name": "bolt"}], "components": [
  {"type": "Animation", "clip": "Idle", "clips": [
    {"name": "Idle", "wrap": "loop", "length": 1, "curves": [{"bone": "bolt", "position": [[0, 0, 0, 0]]}]},
    {"name": "Bolt", "curves": [{"bone": "bolt", "position": [[0, 0, 0, 0], [0.5, 0, 0, -0.1], [1, 0, 0, 0]]}]},
    {"name": "Spin", "wrap": "loop", "length": 2, "curves": [{"bone": "", "rotation": [[0, 0, 0, 0], [1, 0, 180, 0], [2, 0, 360, 0]]}]}
  ]}]}]})";

class Clips : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        ASSERT_EQ(load(kRifle), "");
        anim = world().find("Rifle")->getComponent<Animation>();
        ASSERT_TRUE(anim);
    }
    void TearDown() override {
        // The query is static, shared by every Animation, so one left set would reach into the
        // tests that run after this.
        Animation::setVisibilityQuery(nullptr);
        AnimFixture::TearDown();
    }
    float boltZ() { return anim->transform().find("bolt")->localPosition().z; }
    Animation* anim = nullptr;
};

TEST_F(Clips, TheDefaultClipPlaysOnWaking) {
    EXPECT_TRUE(anim->isPlaying("Idle"));
    EXPECT_FALSE(anim->isPlaying("Bolt"));
}

TEST_F(Clips, PlayStopsOthersAndNormalisedTimeFollowsTheClip) {
    ASSERT_TRUE(anim->play("Bolt"));
    EXPECT_FALSE(anim->isPlaying("Idle"));
    advance(0.25);
    EXPECT_NEAR(anim->normalizedTime("Bolt"), 0.25f, 1e-4f);
    // At 0.25 s the bolt is half way between the keys at 0 s and 0.5 s, so z is half of -0.1.
    EXPECT_NEAR(boltZ(), -0.05f, 1e-4f);
    advance(0.25);
    EXPECT_NEAR(anim->normalizedTime("Bolt"), 0.5f, 1e-4f);
    EXPECT_NEAR(boltZ(), -0.1f, 1e-4f);
    anim->play("Bolt");
    EXPECT_NEAR(anim->normalizedTime("Bolt"), 0.5f, 1e-4f) << "playing a playing clip does not rewind it";
    // 0.5 + 0.55 = 1.05 s, one frame past the clip's 1 s end.
    advance(0.55);
    EXPECT_FALSE(anim->isPlaying("Bolt")) << "a clip that plays once stops at its end";
    EXPECT_EQ(anim->normalizedTime("Bolt"), 0.0f);
    EXPECT_NEAR(boltZ(), 0.0f, 1e-4f) << "and leaves its last frame";
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(Clips, StopThenPlayStartsOverAndLoopsKeepCounting) {
    anim->play("Spin");
    advance(2.5);
    // 2.5 s of a 2 s loop is 1.25: the whole part counts finished turns. The remaining 0.5 s is
    // half way to the 180 degree key, hence 90.
    EXPECT_NEAR(anim->normalizedTime("Spin"), 1.25f, 1e-4f);
    EXPECT_NEAR(anim->transform().localEulerAngles().y, 90.0f, 0.01f);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    anim->play("Spin");
    EXPECT_EQ(anim->normalizedTime("Spin"), 0.0f);
}

TEST_F(Clips, CrossFadeBlendsTheOldClipOutAndTheNewOneIn) {
    anim->play("Bolt");
    advance(0.5); // bolt back at -0.1
    anim->crossFade("Idle", 0.2f);
    anim->state("Bolt")->speed = 0.0f; // hold the old clip so the blend is plain to see
    // Half of the 0.2 s fade gives each clip weight 0.5, and 0.5 * 0 + 0.5 * -0.1 = -0.05.
    advance(0.1);
    EXPECT_NEAR(anim->weight("Idle"), 0.5f, 1e-4f);
    EXPECT_NEAR(anim->weight("Bolt"), 0.5f, 1e-4f);
    EXPECT_NEAR(boltZ(), -0.05f, 1e-4f);
    advance(0.1);
    EXPECT_FALSE(anim->isPlaying("Bolt")) << "faded out and stopped";
    EXPECT_TRUE(anim->isPlaying("Idle"));
    EXPECT_NEAR(boltZ(), 0.0f, 1e-4f);
}

TEST_F(Clips, OffScreenTimeRunsButThePoseWaitsUnlessAlwaysAnimated) {
    Animation::setVisibilityQuery([](const GameObject&) { return false; });
    anim->play("Bolt");
    advance(0.25);
    EXPECT_NEAR(anim->normalizedTime("Bolt"), 0.25f, 1e-4f);
    EXPECT_EQ(boltZ(), 0.0f);
    anim->cullingType = AnimationCulling::AlwaysAnimate;
    // The clip clock reaches 0.5 s here, so the bolt shows -0.1 at once; the quarter second spent
    // hidden was not lost.
    advance(0.25);
    EXPECT_NEAR(boltZ(), -0.1f, 1e-4f);
}

TEST_F(Clips, ClipsRunInGameTime) {
    anim->play("Bolt");
    clock().timeScale = 0.5f;
    // 0.5 s of real time at scale 0.5 moves the clip by 0.25 s; at scale 0 the next half second
    // adds nothing.
    advance(0.5);
    EXPECT_NEAR(anim->normalizedTime("Bolt"), 0.25f, 1e-4f);
    clock().timeScale = 0.0f;
    advance(0.5);
    EXPECT_NEAR(anim->normalizedTime("Bolt"), 0.25f, 1e-4f);
}

TEST_F(Clips, UnknownClipsWarnAndPlayNothing) {
    EXPECT_FALSE(anim->play("Reload"));
    EXPECT_FALSE(anim->crossFade("Reload", 0.5f));
    EXPECT_TRUE(anim->isPlaying("Idle"));
    ASSERT_EQ(logged().size(), 2u);
    EXPECT_EQ(logged()[0], "Rifle: Animation: no clip 'Reload'");
}

TEST_F(AnimFixture, MalformedClipsStopTheSceneWithTheirPlace) {
    const std::string error = load(R"({"objects": [{"name": "G", "components": [{"type": "Animation",
        "clips": [{"name": "Shoot", "curves": [{"bone": "b", "position": [[0.5, 0, 0, 0], [0.2, 1, 1, 1]]}]}]}]}]})");
    // The second key, at 0.2 s, comes after the one at 0.5 s. The error has to lead from the JSON
    // path down to the clip, bone and track.
    EXPECT_NE(error.find("/objects/0/components/0/clips: [0]: clip 'Shoot', bone 'b', position: keys must be in time order"),
              std::string::npos)
        << error;
}

} // namespace
} // namespace fl::test
