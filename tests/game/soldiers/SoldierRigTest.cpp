// The Animator driving the soldier's rig: its bones, poses, blends, IK.
#include "platform/anim/AnimFixture.h"

#include "game/soldiers/SoldierRig.h"
#include "game/soldiers/SoldiersLibrary.h"
#include "platform/anim/Animator.h"

namespace fl::test {
namespace {

using game::SoldierRig;

class RigFixture : public AnimFixture {
protected:
    // Registers first, so that the soldier types are known before the base sets up and before any
    // scene that names them is loaded.
    void SetUp() override {
        game::registerSoldiersLibrary();
        AnimFixture::SetUp();
    }
};

// Holds one soldier from the "Soldier" scene. The Animator pointer is fetched once in SetUp and is
// good as long as that scene stays active, so tests here change the soldier but do not load
// another scene.
class Soldier : public RigFixture {
protected:
    void SetUp() override {
        RigFixture::SetUp();
        PreparedScene s;
        std::string error;
        // Preparing and activating are separate steps. A scene that cannot be prepared stops the
        // set-up here with its error, before anything is activated.
        ASSERT_TRUE(engine().scenes().prepare("Soldier", s, error)) << error;
        engine().scenes().activate(std::move(s));
        animator = world().find("Soldier")->getComponent<Animator>();
        ASSERT_TRUE(animator);
    }
    // Dereferences the search result unchecked, so the path must name a bone the rig has made.
    Transform& bone(const char* path) { return *animator->transform().find(path); }
    // The built-in pose's local transform of a bone.
    static const BonePose& posed(const char* pose, const char* path) {
        for (const auto& p : SoldierRig::builtInPoses())
            if (p.name == pose) return *p.find(path);
        // Reached when no built-in pose has the name, so a misspelt pose in a test fails loudly
        // instead of comparing against something else.
        throw std::runtime_error("no pose");
    }
    Animator* animator = nullptr;
};

TEST_F(Soldier, TheRigMakesItsBonesAndStandsAtRest) {
    // The bones are looked for before the first frame, so the rig must have made them by the time
    // the scene is active.
    for (const char* path : SoldierRig::bonePaths()) EXPECT_NE(animator->transform().find(path), nullptr) << path;
    frame();
    EXPECT_EQ(animator->currentState(), "standing");
    expectNear(bone("body").localPosition(), *posed("standing", "body").position);
}

TEST_F(Soldier, ParametersChooseThePoseThatShows) {
    struct Case {
        std::vector<const char*> set; // bools set true, others false
        const char* state;
        const char* pose;
    };
    // All the bools that a case may use. A new parameter in the table must be added here too, or
    // it would not be set.
    const std::vector<const char*> all = {"playerDetected", "isClose", "isHit", "isDead", "isHeadshot"};
    // The rows also fix which state wins when several conditions hold: dead beats hit, hit beats
    // aiming, and a head shot beats the plain dead pose.
    for (const Case& c : {Case{{}, "standing", "standing"},
                          Case{{"playerDetected"}, "running", "running"},
                          Case{{"playerDetected", "isClose"}, "aiming", "aiming"},
                          Case{{"isClose"}, "crouched", "crouched"},
                          Case{{"playerDetected", "isClose", "isHit"}, "hit", "hit"},
                          Case{{"playerDetected", "isDead", "isHit"}, "dead", "dead"},
                          Case{{"isDead", "isHeadshot"}, "headShotDead", "headShotDead"}}) {
        SCOPED_TRACE(c.state);
        // One animator goes through all the rows, so each row writes all five bools, or those of
        // the row before would linger.
        for (const char* name : all) animator->setBool(name, std::find(c.set.begin(), c.set.end(), std::string(name)) != c.set.end());
        advance(0.3); // longer than the blend
        EXPECT_EQ(animator->currentState(), c.state);
        for (const char* path : SoldierRig::bonePaths()) {
            // Position and rotation are dereferenced for each bone, so the poses named in the
            // table must give both for the whole rig.
            const BonePose& want = posed(c.pose, path);
            expectNear(bone(path).localPosition(), *want.position);
            expectNear(bone(path).localRotation(), *want.rotation);
        }
    }
    // No parameter name or state was complained about on the way through the table.
    EXPECT_TRUE(logged().empty());
}

TEST_F(Soldier, ChangingStateBlendsInGameTimeAtThePlaySpeed) {
    // Lets the soldier take his standing pose first, so that the blend has a known start.
    frame();
    const Vec3 from = bone("body").localPosition();
    const Vec3 to = *posed("dead", "body").position;
    animator->setBool("isDead", true);
    // The blend is linear in position: after 0.1 of 0.2 s the body is exactly half way between the
    // two poses.
    advance(0.1); // half the 0.2 s blend
    expectNear(bone("body").localPosition(), from + (to - from) * 0.5f);
    animator->speed = 0.0f;
    // A full second at speed 0 is five times the blend's length, so any progress at all would
    // show.
    advance(1.0);
    expectNear(bone("body").localPosition(), from + (to - from) * 0.5f); // speed 0 holds the character
    animator->speed = 1.0f;
    clock().timeScale = 0.5f;
    // The remaining half of the blend needs 0.1 s of game time, which at a time scale of 0.5 takes
    // 0.2 s of running.
    advance(0.2); // 0.1 s of game time
    EXPECT_FLOAT_EQ(animator->blendProgress(), 1.0f);
    expectNear(bone("body").localPosition(), to);
}

TEST_F(Soldier, FloatConditionsAndTriggersThatAreUsedUp) {
    // Stays at 1 for the whole test, so walking is the state to fall back to once the trigger is
    // gone.
    animator->setFloat("speed", 1.0f);
    frame();
    EXPECT_EQ(animator->currentState(), "walking");
    animator->setTrigger("flinch");
    frame();
    EXPECT_EQ(animator->currentState(), "flinch");
    // getBool also reads a trigger. It is false one frame after setTrigger, while the state it
    // chose is still showing.
    EXPECT_FALSE(animator->getBool("flinch")) << "entering the state used the trigger";
    frame();
    EXPECT_EQ(animator->currentState(), "flinch") << "held until its 0.1 s blend is done";
    frame();
    frame();
    EXPECT_EQ(animator->currentState(), "walking");
}

// A character that has reached its pose leaves its bones unwritten, but
// whatever moves a bone or a parameter in the meantime is seen the next
// frame.
TEST_F(Soldier, ASettledPoseStillAnswersMovedBonesAndNewParameters) {
    animator->setBool("playerDetected", true);
    advance(0.3);
    ASSERT_EQ(animator->currentState(), "running");
    const Vec3 held = *posed("running", "body").position;
    // Counts writes to the bone, so an unchanged count proves that the frame skipped it. Comparing
    // positions could not tell that from writing the same value again.
    const auto untouched = bone("body").localChangeCount();
    frame();
    EXPECT_EQ(bone("body").localChangeCount(), untouched) << "a held pose is not written again";

    // Far from the pose and written past the animator, which has to notice the move without being
    // told.
    bone("body").setLocalPosition({3, 3, 3}); // someone else moves the bone
    frame();
    expectNear(bone("body").localPosition(), held);

    animator->setBool("playerDetected", true); // the same value: still settled
    frame();
    EXPECT_EQ(animator->currentState(), "running");
    // A value that really changes ends the settled state, and the new pose must then be blended in
    // as usual.
    animator->setBool("isClose", true);
    advance(0.3);
    EXPECT_EQ(animator->currentState(), "aiming");
    expectNear(bone("body").localPosition(), *posed("aiming", "body").position);
}

// Scripts and scene tools write an animator's lists through its field
// table, not its setters; a character standing in its pose sees such a
// write the next frame all the same.
TEST_F(Soldier, WritesThroughTheFieldTableAreSeenTheNextFrame) {
    // The least that reading and writing a field needs. One object is both contexts, so the same
    // one serves get and set. The lists written here name no scene objects, so resolving one can
    // return nothing.
    struct Files : LoadContext, WriteContext {
        GameObject* resolveObject(const std::string&, std::string&) override { return nullptr; }
        bool checkPrefab(const std::string&, std::string&) override { return false; }
        std::string refOf(const GameObject& o) override { return o.name(); }
    } files;
    auto write = [&](const char* field, const Json& value) {
        std::string error;
        // Goes through the field's own set, past setBool and the other setters, so the animator
        // gets no call from them that something has changed.
        ASSERT_TRUE(animator->type().findField(field)->set(animator, value, files, error)) << error;
    };
    const Quat standing = *posed("standing", "body").rotation;
    auto expectShown = [&](const char* state) {
        frame();
        EXPECT_EQ(animator->currentState(), state) << "within one frame";
        advance(0.3);
        EXPECT_EQ(animator->currentState(), state);
        // The absolute value is taken because q and -q are the same rotation. A dot product of 1
        // means no turn, and staying below 0.9999 means the body has turned by more than about 1.6
        // degrees from standing.
        EXPECT_LT(std::abs(glm::dot(bone("body").localRotation(), standing)), 1.0f - 1e-4f) << "the new pose shows";
    };
    advance(0.3);
    frame(); // settled: nothing changed since the last frame
    ASSERT_EQ(animator->currentState(), "standing");

    // The parameters as the scene has them, with one bool now set.
    Json parameters = animator->type().findField("parameters")->get(animator, files);
    // One value changes and the list goes back otherwise as it was read, with the same length and
    // names.
    for (Json& p : parameters)
        if (p["name"] == "playerDetected") p["value"] = true;
    write("parameters", parameters);
    expectShown("running");

    // As many states as before, a new one first.
    Json states = animator->type().findField("states")->get(animator, files);
    // One state goes and one comes, so the list keeps its length and a check of its size alone
    // would miss the write.
    states.erase(states.end() - 1);
    // It has no conditions and stands first, so it wins although "playerDetected" is still set and
    // would choose running.
    states.insert(states.begin(), Json{{"name", "alert"}, {"pose", "aiming"}});
    write("states", states);
    expectShown("alert");

    // A pose of its own under the name the state shows, found before the rig's.
    write("poses", Json::parse(R"([{"name": "aiming", "bones": {"body": {"rotation": [0, 0, 45]}}}])"));
    // The state's name stays "alert" throughout, so here just the pose behind it changes, and the
    // bone must still move to 45 degrees about z.
    advance(0.3);
    expectNear(bone("body").localRotation(), math::fromEuler({0, 0, 45}));
}

TEST_F(Soldier, WrongParameterNamesWarnOnceAndChangeNothing) {
    // The unknown name is used twice but must be logged once.
    animator->setBool("isDaed", true);
    animator->setBool("isDaed", true);
    // The wrong type must leave the bool alone, and the setBool after it must still work and bring
    // the dead state.
    animator->setFloat("isDead", 1.0f);
    animator->setBool("isDead", true);
    frame();
    EXPECT_EQ(animator->currentState(), "dead");
    const auto lines = logged();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Soldier: Animator: no parameter 'isDaed' (setBool)");
    EXPECT_EQ(lines[1], "Soldier: Animator: parameter 'isDead' is a bool, not a float (setFloat)");
}

TEST_F(Soldier, OperationsByNameReachTheParameters) {
    std::string error;
    const OpInfo* op = animator->type().findOp("setBool");
    ASSERT_TRUE(op);
    // Arguments come as JSON values in the order setBool takes them: name, then value.
    const std::vector<Json> args = {"playerDetected", true};
    ASSERT_TRUE(op->call(*animator, args, error)) << error;
    frame();
    EXPECT_EQ(animator->currentState(), "running");
}

// Reaches for a target with the right hand, as a friendly soldier holds a hostage's hand.
class ReachForTarget : public Behaviour {
public:
    Vec3 goal{0, 0, 0};
    float weight = 1.0f;
    std::vector<int> layers;
    void onAnimatorIK(int layer) override {
        // Recorded so that the test can tell that the pass really called the behaviour, and for
        // which layer.
        layers.push_back(layer);
        auto* a = getComponent<Animator>();
        // Weight and goal are set anew in each pass, so a change to the fields shows in the next
        // frame.
        a->setIKPositionWeight(IKGoal::RightHand, weight);
        a->setIKPosition(IKGoal::RightHand, goal);
    }
};

TEST_F(Soldier, TheIKPassLetsBehavioursPlaceTheRightHand) {
    frame();
    // Taken before the behaviour exists, so it is where the pose alone puts the hand.
    const Vec3 posedHand = animator->rightHandPosition();
    auto& reach = animator->gameObject().addComponent<ReachForTarget>();
    const Vec3 shoulder = bone("body/arms").position();
    // Farther along x than the arm reaches, so the hand must stop at armLength from the shoulder
    // on the line to the goal.
    reach.goal = shoulder + Vec3(3, 0, 0);
    frame();
    ASSERT_FALSE(reach.layers.empty());
    EXPECT_EQ(reach.layers.back(), 0);
    EXPECT_FLOAT_EQ(animator->ikPositionWeight(IKGoal::RightHand), 1.0f);
    expectNear(animator->rightHandPosition(), shoulder + Vec3(animator->armLength, 0, 0));
    reach.weight = 0.5f;
    frame();
    const Vec3 half = glm::normalize(animator->rightHandPosition() - shoulder);
    const Vec3 posedDir = glm::normalize(posedHand - shoulder);
    // Both directions and the hand's own are unit vectors, so equal dot products mean equal
    // angles: at weight 0.5 the arm lies midway between pose and goal.
    EXPECT_NEAR(glm::dot(half, Vec3(1, 0, 0)), glm::dot(half, posedDir), 1e-3f) << "half way between pose and goal";
    // With the behaviour off nobody sets the weight, and the hand must return to its pose, so a
    // weight does not outlast the frame it was set for.
    reach.setEnabled(false);
    frame();
    expectNear(animator->rightHandPosition(), posedHand);
}

TEST_F(RigFixture, AStateDescriptionThatPointsNowhereIsReportedAndPassedOver) {
    // The load must return no error: a bad state costs just that state, not the scene. The last
    // state has no conditions and is what remains when the three before it are passed over.
    ASSERT_EQ(load(R"({"objects": [{"name": "Guard", "components": [{"type": "SoldierRig"}, {"type": "Animator",
        "parameters": [{"name": "alert"}, {"name": "level", "type": "float"}],
        "states": [{"name": "a", "pose": "cartwheel", "when": [{"param": "alert"}]},
                   {"name": "b", "pose": "aiming", "when": [{"param": "alrt"}]},
                   {"name": "c", "pose": "aiming", "when": [{"param": "level", "is": true}]},
                   {"name": "rest", "pose": "standing"}]}]}]})"),
              "");
    // Makes the condition of state 'a' true, so that it is its unknown pose alone that keeps it
    // from being chosen ahead of "rest".
    world().find("Guard")->getComponent<Animator>()->setBool("alert", true);
    frame();
    EXPECT_EQ(world().find("Guard")->getComponent<Animator>()->currentState(), "rest");
    const auto lines = logged(LogLevel::Error);
    // One line for each bad state, in the order of the list.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Guard: Animator: state 'a' shows unknown pose 'cartwheel'");
    EXPECT_EQ(lines[1], "Guard: Animator: state 'b' tests unknown parameter 'alrt'");
    EXPECT_EQ(lines[2], "Guard: Animator: state 'c' tests float parameter 'level' with 'is'");
}

} // namespace
} // namespace fl::test
