// The first-person input: the smoothed look (its first value, its size per
// frame, time scale, the player's look settings, caching), the move vector, the weapon buttons, the
// pause read, the phone's zoom refusals and the automatic reload.
#include "FirstPersonRig.h"

#include "game/weapons/ControlSettings.h"
#include "game/weapons/FPInput.h"
#include "game/weapons/FPInputMobile.h"
#include "game/weapons/FPInputMobile1.h"
#include "platform/core/Clock.h"
#include "platform/fpkit/FPGlobal.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// About 0.1923 for an axis held at 1. Without the sensitivity of 5 the raw look is 1/26, about
// 0.0385.
constexpr float kFullStickLook = 5.0f / 26.0f; // sensitivity ÷ AIM_SMOOTH

class FirstPersonInput : public FirstPersonRig {};

TEST_F(FirstPersonInput, TheLookStartsAtZeroThenFollowsTheStickByFiveTwentySixths) {
    struct Case {
        const char* axis;
        float timeScale;
        fl::Vec2 perFrame; // from the second computation on
        int lookSensitivity = 100; // the player's stored settings
        int invertLook = 0;
    };
    // Time scale and sensitivity multiply the full-stick value: 0.08 leaves about 0.0154 and 50
    // percent about 0.0962. The last case doubles it and flips the sign, so -0.1923 becomes about
    // 0.3846.
    const Case cases[] = {
        {"h2", 1.0f, {kFullStickLook, 0}},
        {"v2", 1.0f, {0, -kFullStickLook}}, // stick up looks up: negative pitch
        {"h2", 0.08f, {0.08f * kFullStickLook, 0}},
        {"h2", 0.0f, {0, 0}},
        {"h2", 1.0f, {0.5f * kFullStickLook, 0}, 50},
        {"v2", 1.0f, {0, 2.0f * kFullStickLook}, 200, 1}, // inverted: stick up looks down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " at " + std::to_string(c.timeScale) + ", look " +
                     std::to_string(c.lookSensitivity) + "%");
        TearDown(); // a fresh engine for each case
        SetUp();
        // Both settings are written in every case and before the input component is built, so no
        // case depends on what the one before stored.
        fl::prefs::setInt(controls::kLookSensitivity, c.lookSensitivity);
        fl::prefs::setInt(controls::kInvertLook, c.invertLook);
        FPInput& look = build<FPInput>();
        clock().timeScale = c.timeScale;
        input().setAxis(c.axis, 1.0f, fl::input_source::kScript);
        // Building the rig has already run a frame, so the look may have been computed before.
        // Emptying the buffer and setting the frame number to -1, which no frame count equals,
        // makes the next frame compute as if it were the first.
        look.m_MouseLookSmoothBuffer.clear(); // as when the stick comes alive
        look.m_LastMouseLookFrame = -1;
        frame();
        EXPECT_EQ(look.m_CurrentMouseLook, fl::Vec2(0, 0)) << "the only entry is the oldest, never averaged";
        // With the first entry, these 12 frames make 13 computations, more than the 11 entries
        // kept, so the size check below also shows that old entries are dropped.
        for (int i = 0; i < 12; ++i) {
            frame();
            const fl::Vec2 value = player().InputSmoothLook.get();
            EXPECT_NEAR(value.x, c.perFrame.x, 1e-5f);
            EXPECT_NEAR(value.y, c.perFrame.y, 1e-5f);
        }
        EXPECT_EQ(look.m_MouseLookSmoothBuffer.size(), 11u) << "steps + 1 entries at most";
    }
}

// The look is worked out once per frame and stored with that frame's number, so everyone who asks
// within a frame gets the same amount.
TEST_F(FirstPersonInput, TwoAsksInOneFrameGetOneValueAndTheViewTurnsByIt) {
    FPInput& look = build<FPInput>();
    input().setAxis("h2", 0.5f, fl::input_source::kScript);
    frames(3);
    const float yaw = camera().rotation().y;
    const fl::Vec2 first = player().InputSmoothLook.get();
    input().setAxis("h2", 1.0f, fl::input_source::kScript); // counts from the next frame
    const fl::Vec2 second = player().InputSmoothLook.get();
    EXPECT_EQ(first, second);
    EXPECT_EQ(look.m_LastMouseLookFrame, static_cast<int>(fl::Time::frameCount()));
    frame();
    EXPECT_GT(camera().rotation().y, yaw) << "the camera turned by this frame's look";
}

TEST_F(FirstPersonInput, NoLookWhileTheCursorIsFreeUnlessOnAPhone) {
    FPInput& look = build<FPInput>();
    input().setAxis("h2", 1.0f, fl::input_source::kScript);
    // This flag is global and is not put back here; the rig resets FPGlobal in both SetUp and
    // TearDown.
    fl::FPGlobal::CursorLocked = false;
    frames(3);
    EXPECT_EQ(player().InputSmoothLook.get(), fl::Vec2(0, 0));
    EXPECT_EQ(player().InputRawLook.get(), fl::Vec2(0, 0));
    // Only the blocking is lifted; the cursor itself stays free, as on a phone.
    look.MouseCursorBlocksMouseLook = false;
    frames(2);
    EXPECT_NEAR(player().InputRawLook.get().x, 1.0f / 26.0f, 1e-6f) << "raw: no smoothing, no sensitivity";
    EXPECT_GT(player().InputSmoothLook.get().x, 0.0f);
}

TEST_F(FirstPersonInput, TheMoveVectorIsNeverLongerThanOne) {
    build<FPInput>();
    struct Case {
        fl::Vec2 given, stored;
    };
    // Vectors longer than one are scaled down and keep their direction: (1, 1) has length 1.414,
    // so each part becomes 0.7071, and (0, -3) becomes (0, -1). A shorter one is stored as given.
    for (const Case c : {Case{{1, 1}, {0.70711f, 0.70711f}}, Case{{0.5f, 0}, {0.5f, 0}}, Case{{0, -3}, {0, -1}}}) {
        player().InputMoveVector.set(c.given);
        EXPECT_NEAR(player().InputMoveVector.get().x, c.stored.x, 1e-4f);
        EXPECT_NEAR(player().InputMoveVector.get().y, c.stored.y, 1e-4f);
    }
    input().setAxis("Horizontal", 1.0f, fl::input_source::kScript);
    input().setAxis("Vertical", 1.0f, fl::input_source::kScript);
    frame();
    EXPECT_NEAR(glm::length(player().InputMoveVector.get()), 1.0f, 1e-5f) << "the stick's corner too";
    const fl::Vec3 before = root().transform().position();
    // Over one second the distance walked equals the speed in number, so it can be compared with
    // WalkSpeed directly.
    advance(1.0);
    EXPECT_NEAR(glm::length(root().transform().position() - before), controller().WalkSpeed, 0.2f)
        << "and the player walks at walking speed";
}

TEST_F(FirstPersonInput, WeaponButtonsAskForTheirIndicesInOrder) {
    build<FPInput>();
    weapons().setEnabled(false); // no weapon rules: every request is seen
    std::vector<int> asked;
    // The condition notes the requested index and then refuses, so SetWeapon never becomes active
    // and cannot hold back further requests in the same frame.
    player().SetWeapon.addStartCondition(this, [&] {
        asked.push_back(player().SetWeapon.argument());
        return false;
    });
    struct Case {
        std::vector<const char*> virtualButtons;
        bool clearWeapon;
        std::vector<int> indices;
    };
    // Requests follow the index and not the order of pressing: in the last case Gun6 is pressed
    // before Gun1, yet 1 is asked first. Gun7 asks for index 0 and ClearWeapon does too, hence the
    // two zeros at the end.
    const Case cases[] = {
        {{"Gun3"}, false, {3}},
        {{"Gun7"}, false, {0}},
        {{}, true, {0}},
        {{"Gun6", "Gun1", "Gun7"}, true, {1, 6, 0, 0}},
    };
    for (const Case& c : cases) {
        asked.clear();
        for (const char* b : c.virtualButtons) input().pressButton(b, fl::input_source::kScript);
        if (c.clearWeapon) input().pressButton("ClearWeapon", fl::input_source::kScript);
        frame();
        EXPECT_EQ(asked, c.indices);
        // The release gets a frame of its own, so the next case starts with the buttons up and its
        // presses count as new.
        for (const char* b : c.virtualButtons) input().releaseButton(b, fl::input_source::kScript);
        if (c.clearWeapon) input().releaseButton("ClearWeapon", fl::input_source::kScript);
        frame();
    }
}

TEST_F(FirstPersonInput, WhilePausedOnlyThePauseButtonIsRead) {
    FPInput& in = build<FPInput>();
    input().pressButton("Pause", fl::input_source::kScript);
    frame();
    EXPECT_TRUE(fl::FPGlobal::Paused);
    input().releaseButton("Pause", fl::input_source::kScript);
    // The stick is pushed during the pause as a probe: m_MoveVector would become (0, 1) if the
    // move were read, as it does in the very frame that ends the pause.
    input().setAxis("Vertical", 1.0f, fl::input_source::kScript);
    frames(3);
    EXPECT_TRUE(fl::FPGlobal::Paused) << "held and released do not count, only pressed";
    EXPECT_EQ(in.m_MoveVector, fl::Vec2(0, 0)) << "the move read did not run";
    input().pressButton("Pause", fl::input_source::kScript);
    frame();
    EXPECT_FALSE(fl::FPGlobal::Paused);
    EXPECT_EQ(in.m_MoveVector, fl::Vec2(0, 1));
    fl::FPGlobal::Multiplayer = true;
    // Asked through the event and not the button, so the rule is shown to hold for other callers
    // as well.
    player().Pause.set(true);
    EXPECT_FALSE(fl::FPGlobal::Paused) << "a networked game is never paused";
}

// A full tap thus toggles twice, pausing on the press and resuming on the release, whereas FPInput
// in the test above stays paused after the release.
TEST_F(FirstPersonInput, ThePhoneVariantWithFrameworkButtonsAlsoPausesOnRelease) {
    build<FPInputMobile1>();
    input().pressButton("Pause", fl::input_source::kScript);
    frame();
    EXPECT_TRUE(fl::FPGlobal::Paused);
    input().releaseButton("Pause", fl::input_source::kScript);
    frame();
    EXPECT_FALSE(fl::FPGlobal::Paused) << "released this frame counts as well";
}

TEST_F(FirstPersonInput, ThePhoneZoomKeepsItsQuarterSecondAndItsRefusals) {
    build<FPInputMobile>();
    EXPECT_FLOAT_EQ(player().Zoom.minPause, 0.25f);
    EXPECT_FLOAT_EQ(player().Zoom.minDuration, 0.25f);
    // Each tap takes two frames, one with the button down and one with it up, so the next tap is a
    // new press. The same tap starts the zoom or stops it, depending on its current state.
    auto tap = [this] {
        input().pressButton("Zoom", fl::input_source::kScript);
        frame();
        input().releaseButton("Zoom", fl::input_source::kScript);
        frame();
    };
    tap();
    EXPECT_FALSE(player().Zoom.active()) << "no weapon in hand";
    wield(2);
    tap();
    EXPECT_FALSE(player().Zoom.active()) << "the knife holds no rounds";
    wield(1);
    tap();
    EXPECT_TRUE(player().Zoom.active());
    // Longer than minDuration, so the next tap may stop the zoom.
    advance(0.3);
    tap();
    EXPECT_FALSE(player().Zoom.active());
    // 0.1 s is still within the minPause of 0.25 s, so this tap is refused; another 0.2 s takes
    // the wait past it and the following tap succeeds.
    advance(0.1);
    tap();
    EXPECT_FALSE(player().Zoom.active()) << "0.25 s have not passed since it stopped";
    advance(0.2);
    tap();
    EXPECT_TRUE(player().Zoom.active());
    // Two of eight rounds leave room for a reload.
    pistol().AmmoCount = 2;
    input().pressButton("Reload", fl::input_source::kScript);
    frame();
    EXPECT_TRUE(player().Reload.active());
    EXPECT_FALSE(player().Zoom.active()) << "a reload stops the zoom at once";
    input().releaseButton("Reload", fl::input_source::kScript);
    // 0.3 s outlasts minPause, so the pause rule cannot be what refuses the tap, yet it lies well
    // inside the pistol's reload of 1 s.
    advance(0.3);
    tap();
    EXPECT_FALSE(player().Zoom.active()) << "no zoom while reloading";
}

TEST_F(FirstPersonInput, TheAutomaticReloadKeepsToItsRules) {
    struct Case {
        const char* name;
        bool reloadAutomatically;
        int weapon;
        bool reloads;
    };
    const Case cases[] = {
        {"pistol", true, 1, true},
        {"switched off", false, 1, false},
        {"knife", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown(); // a fresh engine for each case
        SetUp();
        build<FPInput>();
        weapons().ReloadAutomatically = c.reloadAutomatically;
        wield(c.weapon);
        // With three of eight rounds left, a direct call to TryAutoReload shows that the magazine
        // need not be empty. The knife keeps the MaxAmmoCount of 0 from makeRig.
        if (c.weapon == 1) pistol().AmmoCount = 3;
        EXPECT_EQ(weapons().TryAutoReload(), c.reloads);
        EXPECT_EQ(player().Reload.active(), c.reloads);
    }
}

TEST_F(FirstPersonInput, FiringTheLastRoundReloadsByItself) {
    build<FPInput>();
    wield(1);
    pistol().AmmoCount = 2;
    player().Zoom.tryStart();
    input().pressButton("Attack", fl::input_source::kScript);
    // At 0.1 s between shots, 0.25 s is enough for both rounds and ends early in the 1 s reload
    // that follows.
    advance(0.25);
    EXPECT_EQ(pistol().AmmoCount, 0);
    EXPECT_TRUE(player().Reload.active());
    EXPECT_FALSE(player().Zoom.active()) << "the reload left the zoom";
    // Let go before the reload ends, so that no new shot lowers the refilled count.
    input().releaseButton("Attack", fl::input_source::kScript);
    advance(1.1);
    EXPECT_EQ(pistol().AmmoCount, 8);
    EXPECT_EQ(pistol().SpareAmmo, 8) << "eight of the sixteen spare rounds filled it";
}

} // namespace
} // namespace game::test
