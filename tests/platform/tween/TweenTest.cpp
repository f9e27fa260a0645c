/*
 * Runs move, scale and rotate tweens on live objects and checks poses at chosen moments of game
 * time. A call such as Tween::moveTo() parses its options and attaches a tween to the object;
 * frames then ease the pose from where it stood to the target, and the finished tween removes
 * itself, which countOn() makes visible. Since a tween lives with its object, the tests also
 * destroy the object, switch it off or stop its tweens half way. The last one creates tweens from
 * scene JSON.
 */
#include "support/EngineFixture.h"

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenLibrary.h"

namespace fl::test {
namespace {

class Tweens : public EngineFixture {
protected:
    void SetUp() override {
        registerTweenLibrary();
        EngineFixture::SetUp();
        dt = 0.05;
    }
    static void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
};

TEST_F(Tweens, MoveReachesItsTargetInTheGivenGameTime) {
    struct Case {
        float timeScale;
        double realSeconds;
        float x; // position after that long
    };
    // The expected x is 10 × time scale × real seconds, as the move is linear over one game
    // second: at half scale 0.5 s gives 2.5, and 2 s are needed for the full 10. At scale 0
    // nothing moves, however long it runs.
    for (const Case c : {Case{1.0f, 0.5, 5.0f}, Case{1.0f, 1.0, 10.0f}, Case{0.5f, 0.5, 2.5f}, Case{0.5f, 1.0, 5.0f}, Case{0.5f, 2.0, 10.0f},
                         Case{0.0f, 3.0, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", " << c.realSeconds << " s");
        auto& o = world().create("Box");
        // Each case sets its own scale, so the value left by the case before has no effect.
        clock().timeScale = c.timeScale;
        ASSERT_TRUE(Tween::moveTo(o, Json{{"x", 10}, {"time", 1}, {"easetype", "linear"}}));
        advance(c.realSeconds);
        EXPECT_NEAR(o.transform().position().x, c.x, 1e-3f);
        // Only the cases that reach 10 have finished; in the others the tween must still be
        // attached.
        EXPECT_EQ(Tween::countOn(o), c.x == 10.0f ? 0u : 1u) << "a finished tween removes itself";
        world().destroy(o);
        frame();
    }
}

TEST_F(Tweens, DelayHoldsTheTweenAndOnlyNamedAxesChange) {
    auto& o = world().create("Label");
    o.transform().setPosition({1, 2, 3});
    Tween::moveTo(o, Json{{"y", 12}, {"time", 1}, {"delay", 0.5}, {"easetype", "linear"}});
    advance(0.45);
    // Exact equality, because a waiting tween must not write to the position at all.
    EXPECT_EQ(o.transform().position(), Vec3(1, 2, 3)) << "still waiting";
    advance(0.55);
    // One second has passed, 0.5 of it delay, so y is half way from 2 to 12, at 7. The axes that
    // were not named keep 1 and 3.
    expectNear(o.transform().position(), {1, 7, 3});
    advance(0.5);
    expectNear(o.transform().position(), {1, 12, 3});
}

TEST_F(Tweens, LocalAndWorldMovesUnderAMovedParent) {
    auto& parent = world().create("Canvas");
    parent.transform().setPosition({100, 0, 0});
    auto& local = world().create("Local", &parent.transform());
    auto& global = world().create("Global", &parent.transform());
    // Both objects get the same target of 5 under a parent at x = 100. Read as local it ends at
    // 105 in the world; without islocal it is a world position, so the object ends at 5 whatever
    // its parent's place.
    Tween::moveTo(local, Json{{"x", 5}, {"time", 0.2}, {"islocal", true}});
    Tween::moveTo(global, Json{{"x", 5}, {"time", 0.2}});
    // A frame longer than the 0.2 s of the tweens, so that both have surely ended.
    advance(0.25);
    EXPECT_FLOAT_EQ(local.transform().localPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(local.transform().position().x, 105.0f);
    EXPECT_FLOAT_EQ(global.transform().position().x, 5.0f);
}

// The head-shot label's fifth animation: a scale, a move and a turn at once.
TEST_F(Tweens, SeveralTweensOnOneObjectEndInTheirOwnPoses) {
    auto& label = world().create("HeadshotText");
    label.transform().setLocalScale({0, 0, 0});
    label.transform().setLocalPosition({700, 0, 0});
    label.transform().setLocalEulerAngles({0, 0, 180});
    // The three tweens change different parts of the pose, so they can run side by side without
    // overwriting one another.
    Tween::scaleTo(label, Json{{"x", 1}, {"y", 1}, {"z", 1}, {"time", 0.7}, {"delay", 0}, {"islocal", true}, {"easetype", "easeInCirc"}});
    Tween::moveTo(label, Json{{"x", 0}, {"time", 0.7}, {"delay", 0}, {"islocal", true}, {"easetype", "easeInCubic"}});
    Tween::rotateTo(label, Json{{"z", 0}, {"time", 0.7}, {"delay", 0}, {"islocal", true}, {"easetype", "easeInCubic"}});
    EXPECT_EQ(Tween::countOn(label), 3u);
    advance(0.35);
    // Half way through the time an ease-in cubic has gone an eighth of the way.
    EXPECT_NEAR(label.transform().localPosition().x, 700.0f * (1 - 0.125f), 0.5f);
    // An eighth of the turn is done: 180 × 0.875 = 157.5 degrees are left.
    EXPECT_NEAR(label.transform().localEulerAngles().z, 180.0f * (1 - 0.125f), 0.1f);
    advance(0.4);
    EXPECT_EQ(Tween::countOn(label), 0u);
    expectNear(label.transform().localScale(), {1, 1, 1});
    expectNear(label.transform().localPosition(), {0, 0, 0});
    EXPECT_NEAR(label.transform().localEulerAngles().z, 0.0f, 1e-3f);

    // Out again: the turn to 360 is a whole turn and takes 1.07 s.
    Tween::scaleTo(label, Json{{"x", 0}, {"y", 0}, {"z", 0}, {"time", 1}, {"islocal", true}, {"easetype", "easeInCirc"}});
    // The label stands at 0, and 360 is the same orientation, so going the short way would not
    // turn it at all. The angle has to be eased as a plain number: after 0.5 s it is 360 × 0.5 /
    // 1.07, about 168 degrees.
    Tween::rotateTo(label, Json{{"z", 360}, {"time", 1.07}, {"islocal", true}, {"easetype", "linear"}});
    advance(0.5);
    EXPECT_NEAR(label.transform().localEulerAngles().z, 360.0f * 0.5f / 1.07f, 0.1f) << "eased as a number, not the short way";
    // One second in all: the scale's time of 1 is up, while the turn still has 0.07 s to go. The
    // 0.1 s further down finishes it.
    advance(0.5);
    EXPECT_EQ(Tween::countOn(label), 1u) << "the scale is done, the turn is not";
    expectNear(label.transform().localScale(), {0, 0, 0});
    advance(0.1);
    EXPECT_EQ(Tween::countOn(label), 0u);
}

TEST_F(Tweens, ATweenOfADestroyedObjectEndsQuietly) {
    auto& o = world().create("Doomed");
    Tween::moveTo(o, Json{{"x", 3}, {"time", 1}});
    advance(0.2);
    // The object goes with 0.8 s of the move left. The second that follows runs past the planned
    // end, so a tween that outlived its object would have time to log something. From here on o
    // must not be used, hence the lookup by name.
    world().destroy(o);
    advance(1.0);
    EXPECT_TRUE(logged().empty());
    EXPECT_EQ(world().find("Doomed"), nullptr);
}

TEST_F(Tweens, TweenOfAnInactiveObjectWaitsAndStopAllEndsWhereItStands) {
    auto& o = world().create("Sleeper");
    Tween::moveTo(o, Json{{"x", 10}, {"time", 1}, {"easetype", "linear"}});
    // Switched off before a frame has run, so the tween has not started and its time must not
    // count down meanwhile.
    o.setActive(false);
    advance(0.5);
    EXPECT_EQ(o.transform().position().x, 0.0f);
    o.setActive(true);
    frame(); // starts
    advance(0.5);
    const float x = o.transform().position().x;
    // Half a second of a one-second move to 10 is about 5 units, so more than 4 proves that it
    // ran. The exact place is kept in x for the check after stopAll().
    EXPECT_GT(x, 4.0f);
    // The object must stay at x, neither jumping on to the target of 10 nor going back to 0.
    Tween::stopAll(o);
    advance(0.5);
    EXPECT_EQ(o.transform().position().x, x);
}

TEST_F(Tweens, BadOptionsStartNoTweenAndSayWhy) {
    auto& o = world().create("Box");
    // A refused call returns null and logs one line that names the object, the call and the
    // reason, since the caller may well ignore the result.
    EXPECT_EQ(Tween::moveTo(o, Json{{"x", "left"}}), nullptr);
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_EQ(logged()[0], "Box: moveTo: tween option 'x' expects a number; the tween does not start");
    EXPECT_NE(Tween::moveTo(o, Json{{"x", 1}, {"speed", 3}}), nullptr) << "an unknown option only warns";
    EXPECT_NE(logged().back().find("unknown tween option 'speed' ignored"), std::string::npos);
}

TEST_F(Tweens, ScenesPlaceTweensByKindAndOptions) {
    // Parses, builds and then hands the objects to the world. Adoption comes only after a
    // successful build, so a refused scene adds nothing; the reason is left in error.
    auto load = [&](const std::string& text, std::string& error) {
        Json doc;
        EXPECT_TRUE(parseJson(text, doc, error)) << error;
        SceneReader reader(world(), engine().scenes().prefabs());
        std::vector<std::unique_ptr<GameObject>> roots;
        if (!reader.buildScene(doc, "Tween.scene.json", roots, error)) return false;
        world().adopt(std::move(roots));
        return true;
    };
    std::string error;
    ASSERT_TRUE(load(R"({"objects": [{"name": "Crate", "components": [
        {"type": "Tween", "kind": "rotate", "options": {"y": 90, "time": 0.5, "easetype": "easeOutQuad"}}]}]})", error)) << error;
    advance(0.55);
    EXPECT_NEAR(world().find("Crate")->transform().eulerAngles().y, 90.0f, 1e-3f);
    // The misspelt "tme" makes the whole scene fail, while the same kind of mistake in a direct
    // call only warns. The warning's own text becomes the error, with the place in the file put
    // before it.
    EXPECT_FALSE(load(R"({"objects": [{"name": "Crate2", "components": [
        {"type": "Tween", "kind": "move", "options": {"x": 1, "tme": 2}}]}]})", error));
    EXPECT_EQ(error, "Tween.scene.json: /objects/0/components/0/options: unknown tween option 'tme' ignored");
}

} // namespace
} // namespace fl::test
