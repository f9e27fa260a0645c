// The first-person body: which body parts are hidden in which state, the
// body and view placed by the look's pitch, the melee pitch limit, the
// fire position at the muzzle, and nothing placed while paused.
#include "FirstPersonRig.h"

#include "game/weapons/FPInput.h"
#include "platform/core/World.h"
#include "platform/fpkit/FPPlayerShooter.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class FirstPersonBody : public FirstPersonRig {
public:
    // Lets the pitch take effect: one frame to place, the next to read.
    void lookAt(float pitch) {
        player().Rotation.set({pitch, 0});
        frames(2);
    }
    // The rest position is the controller's smoothed position lowered by one skin width, where the
    // body's feet stand. What remains is the shift the animator added, so zero means the body was
    // left at its rest position.
    fl::Vec3 bodyOffset() {
        const fl::Vec3 base = controller().SmoothPosition() - fl::Vec3(0, controller().SkinWidth(), 0);
        return body().transform().position() - base;
    }
};

// RefreshMaterials is called by hand once each state is entered, so this test checks which slots
// are hidden and leaves the question of when a refresh happens to the next one. The expected names
// follow the order of Parts in makeRig, so index 2 is the forearm.
TEST_F(FirstPersonBody, EachStateHidesItsOwnSlots) {
    // Slots: Head, Torso, Forearm_L, Legs.
    const std::string I = "Invisible";
    struct Case {
        const char* state;
        std::function<void(FirstPersonBody&)> enter;
        std::vector<std::string> materials;
    };
    const Case cases[] = {
        {"unarmed", [](FirstPersonBody&) {}, {I, "Torso", "Forearm_L", "Legs"}},
        {"unarmed, arms not shown", [](FirstPersonBody& t) { t.body().ShowUnarmedArms = false; },
         {I, "Torso", I, "Legs"}},
        {"pistol", [](FirstPersonBody& t) { t.wield(1); }, {I, "Torso", I, "Legs"}},
        {"dead", [](FirstPersonBody& t) { t.player().Dead.tryStart(); }, {I, I, I, I}},
        {"climbing", [](FirstPersonBody& t) { t.player().Climb.tryStart(); }, {I, I, I, I}},
        {"third person", [](FirstPersonBody& t) { t.player().CameraToggle3rdPerson.send(); },
         {"Head", "Torso", "Forearm_L", "Legs"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // gtest has already run SetUp once and will run TearDown once more at the end, so tearing
        // down first keeps the calls paired. References into an earlier rig must not be kept
        // across this point.
        TearDown(); // a fresh engine for each case
        SetUp();
        build<FPInput>();
        c.enter(*this);
        body().RefreshMaterials();
        frame();
        EXPECT_EQ(bodyRenderer().materialNames(), c.materials);
    }
}

// The test never calls RefreshMaterials, so the names can change only if a refresh comes about by
// itself. The toggle is sent twice: into third person, where the head shows, and back, where it is
// hidden again.
TEST_F(FirstPersonBody, AWeaponChangeAndLeavingThirdPersonRefreshByThemselves) {
    build<FPInput>();
    EXPECT_EQ(bodyRenderer().materialNames()[2], "Forearm_L");
    wield(1);
    EXPECT_EQ(bodyRenderer().materialNames()[2], "Invisible") << "refreshed when the change ended";
    player().CameraToggle3rdPerson.send();
    frame();
    EXPECT_EQ(bodyRenderer().materialNames()[0], "Head");
    player().CameraToggle3rdPerson.send();
    frame();
    EXPECT_EQ(bodyRenderer().materialNames()[0], "Invisible");
}

TEST_F(FirstPersonBody, WithoutAnInvisibleMaterialTheBodyKeepsItsOwn) {
    build<FPInput>([](fl::GameObject& root) {
        // Cleared in the tune step, before the rig wakes, so that even the first refresh finds no
        // material to hide slots with.
        root.getComponentInChildren<FPBodyAnimator1>(true)->InvisibleMaterial = fl::Material{};
    });
    wield(1);
    EXPECT_EQ(bodyRenderer().materialNames(), (std::vector<std::string>{"Head", "Torso", "Forearm_L", "Legs"}));
    const auto warnings = logged(fl::LogLevel::Warning);
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "Warning () No invisible material has been set."), 1);
    // The build and the weapon change each bring a refresh, hence at least two of these; only the
    // unnamed warning has a fixed count.
    EXPECT_GE(std::count(warnings.begin(), warnings.end(),
                         "Warning (FPBodyAnimator1 (Body)) No invisible material has been set. Head and arms will "
                         "look buggy in first person."),
              2)
        << "at every refresh";
}

TEST_F(FirstPersonBody, TheBodyMeetsTheViewLessAsThePlayerLooksDown) {
    build<FPInput>();
    // From the head bone of a body standing at the controller's feet (a
    // skin width under the player's root) to the eye.
    const fl::Vec3 headToEye = camera().PositionOffset - (fl::Vec3(0, 1.55f, 0.1f) - fl::Vec3(0, controller().SkinWidth(), 0));
    struct Case {
        float pitch;
        float share; // of the way the body moves to put its head at the eye
    };
    // The shares fit 1 - pitch / 60, held between 0 and 1: a pitch of 30 gives 0.5, 60 gives 0 and
    // 80 stays there, while looking up at -30 stays at 1.
    for (const Case c : {Case{-30, 1}, Case{0, 1}, Case{30, 0.5f}, Case{60, 0}, Case{80, 0}}) {
        SCOPED_TRACE(c.pitch);
        lookAt(c.pitch);
        const fl::Vec3 offset = bodyOffset();
        EXPECT_NEAR(offset.y, headToEye.y * c.share, 1e-3f);
        EXPECT_NEAR(offset.z, headToEye.z * c.share, 1e-3f);
    }
}

TEST_F(FirstPersonBody, LookingDownPastFortyFiveSlidesAndWidensTheView) {
    build<FPInput>();
    struct Case {
        float pitch;
        bool crouching;
        float zoomOffset;
        float forward; // m the view moved ahead of the head
    };
    // From 45 to 90 degrees both values fit an even growth with (pitch - 45) / 45: 67.5 is
    // halfway, so the zoom offset is half of -15 and the slide half of 0.05 m. Crouching drops the
    // slide but keeps the zoom. That case stands last because its button is never released and
    // would still be held in a case after it.
    const Case cases[] = {
        {0, false, 0, 0},       {45, false, 0, 0},    {67.5f, false, -7.5f, 0.025f},
        {90, false, -15, 0.05f}, {90, true, -15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pitch) + (c.crouching ? " crouching" : ""));
        if (c.crouching) input().pressButton("Crouch", fl::input_source::kScript);
        lookAt(c.pitch);
        EXPECT_NEAR(camera().ZoomOffset, c.zoomOffset, 1e-3f);
        // The camera is a child of the player's root, so the head point has to be brought into the
        // root's space before the two can be compared. Taking off EyeOffset gives the place of the
        // view without the slide.
        const fl::Vec3 head = root().transform().inverseTransformPoint(body().headPoint());
        const fl::Vec3 view = camera().transform().localPosition();
        EXPECT_NEAR(view.z - (head.z - body().EyeOffset.z), c.forward, 1e-3f);
        EXPECT_NEAR(view.y, head.y - body().EyeOffset.y, 1e-3f);
    }
}

TEST_F(FirstPersonBody, AKnifeAttackNeverLooksDownPastSixtyFive) {
    build<FPInput>();
    struct Case {
        int weapon;
        bool attacking;
        float pitchAfter;
    };
    for (const Case c : {Case{2, true, 65}, Case{2, false, 70}, Case{1, true, 70}}) {
        SCOPED_TRACE(std::to_string(c.weapon) + (c.attacking ? " attacking" : ""));
        // Ends the attack of the case before, which would otherwise still be active when the knife
        // is tested without one.
        input().releaseButton("Attack", fl::input_source::kScript);
        frame();
        // The second case keeps the knife from the first, so only the first and third change the
        // weapon.
        if (weapons().CurrentWeaponIndex != c.weapon) wield(c.weapon);
        if (c.attacking) input().pressButton("Attack", fl::input_source::kScript);
        frame();
        // Checked before the pitch, since a pistol attack that never started would leave the 70
        // degrees alone for the wrong reason.
        EXPECT_EQ(player().Attack.active(), c.attacking);
        player().Rotation.set({70, 12});
        frame();
        EXPECT_FLOAT_EQ(player().Rotation.get().x, c.pitchAfter);
        EXPECT_FLOAT_EQ(player().Rotation.get().y, 12) << "the yaw stays";
    }
}

TEST_F(FirstPersonBody, TheFirePositionFollowsTheMuzzle) {
    build<FPInput>();
    wield(1);
    frame();
    const fl::FPPlayerShooter& shooter = *pistol().shooter();
    const fl::Vec3 muzzle = shooter.ProjectileSpawnPoint->transform().position();
    EXPECT_NEAR(glm::distance(shooter.FirePosition, muzzle), 0.0f, 1e-4f);
    EXPECT_EQ(body().currentShooter(), &shooter);
    root().transform().setPosition({3, 0, 3});
    frames(2);
    // The muzzle is read again because the player has moved and the position stored above is out
    // of date.
    EXPECT_NEAR(glm::distance(shooter.FirePosition, shooter.ProjectileSpawnPoint->transform().position()), 0.0f, 1e-4f);
}

TEST_F(FirstPersonBody, NothingIsPlacedWhileTheGameIsPaused) {
    build<FPInput>();
    lookAt(0);
    clock().timeScale = 0.0f;
    // A spot no placement would choose, so that a write to the body during the pause shows up. The
    // pitch of 90 does the same for the view: it calls for a zoom offset of -15, which is reached
    // once time runs again.
    body().transform().setPosition({5, 5, 5});
    player().Rotation.set({90, 0});
    frames(3);
    EXPECT_EQ(body().transform().position(), fl::Vec3(5, 5, 5));
    EXPECT_FLOAT_EQ(camera().ZoomOffset, 0.0f);
    clock().timeScale = 1.0f;
    frame();
    EXPECT_NEAR(camera().ZoomOffset, -15.0f, 1e-3f) << "and placed again once it goes on";
}

} // namespace
} // namespace game::test
