/*
 * Builds physics components from scene JSON, writes them back and checks that values survive and
 * that bad ones are refused with their place in the file. build parses the text and lets
 * SceneReader make detached roots, which the world adopts if the whole scene was read without
 * error. No step runs in these tests, so the values checked are those that were read, not the
 * results of simulation.
 */
#include "PhysicsFixture.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/SceneWriter.h"

namespace fl::test {
namespace {

class PhysicsScene : public PhysicsFixture {
protected:
    bool build(const std::string& text, std::string& error) {
        PrefabLibrary prefabs(tempDir());
        SceneReader reader(world(), prefabs);
        std::vector<std::unique_ptr<GameObject>> roots;
        // The file name is a label for error messages, as the text comes from memory. On failure
        // the roots made so far are dropped when the vector goes out of scope.
        if (!reader.buildScene(Json::parse(text), "Test.scene.json", roots, error)) return false;
        world().adopt(std::move(roots));
        return true;
    }
};

TEST_F(PhysicsScene, ComponentsReadFromAFileWriteBackTheSame) {
    // The hinge names its other body as "@a", the id of the Anchor object, so reading has to
    // resolve a reference between objects.
    const std::string text = R"({"objects": [
        {"id": "a", "name": "Anchor", "components": [{"type": "Rigidbody", "isKinematic": true},
                                                      {"type": "SphereCollider", "radius": 0.25}]},
        {"id": "b", "name": "Door", "transform": {"position": [1, 0, 0]},
         "components": [{"type": "Rigidbody", "mass": 30, "drag": 0.5, "useGravity": false, "freezeRotation": true,
                         "velocity": [0, 0, 2]},
                        {"type": "BoxCollider", "size": [2, 3, 0.2], "center": [0, 1.5, 0], "isTrigger": true},
                        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2},
                        {"type": "HingeJoint", "connectedBody": "@a", "breakForce": 900, "anchor": [-1, 0, 0],
                         "axis": [0, 1, 0]}]},
        {"id": "p", "name": "Player", "components": [{"type": "CharacterController", "radius": 0.4, "skinWidth": 0.05}]}
    ]})";
    std::string error;
    ASSERT_TRUE(build(text, error)) << error;
    // The written form is the baseline, not the text above, because the writer need not lay out or
    // fill in fields as the input did.
    const Json first = writeScene(world(), "Test");
    // Without this the second build would add a second Door and Anchor, and both the output and
    // the lookups by name would be wrong.
    world().clearScene();
    ASSERT_TRUE(build(first.dump(), error)) << error;
    EXPECT_EQ(writeScene(world(), "Test"), first);

    // A field lost on the first read would be missing from both written forms and go unnoticed
    // above, so live values are checked as well.
    GameObject& door = *world().find("Door");
    auto* box = door.getComponent<BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->size(), Vec3(2, 3, 0.2f));
    EXPECT_EQ(door.getComponent<Rigidbody>()->velocity(), Vec3(0, 0, 2));
    EXPECT_EQ(door.getComponent<CapsuleCollider>()->direction(), 2);
    // The reference must lead to the Anchor of the second build, not to the one that was cleared.
    EXPECT_EQ(door.getComponent<HingeJoint>()->connectedBody.get(), world().find("Anchor")->getComponent<Rigidbody>());
}

TEST_F(PhysicsScene, BadFieldValuesAreRefusedWithThePlace) {
    // A vector one number short, text in place of a number, and a reference to an id that no
    // object has.
    struct Case {
        const char* component;
        const char* expected;
    } cases[] = {
        {R"({"type": "BoxCollider", "size": [1, 2]})", "size"},
        {R"({"type": "Rigidbody", "mass": "heavy"})", "mass"},
        {R"({"type": "FixedJoint", "connectedBody": "@nobody"})", "connectedBody"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The component becomes the first one of the first object, which is where the indices in
        // the expected path come from.
        EXPECT_FALSE(build(std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}", error));
        EXPECT_NE(error.find("Test.scene.json: /objects/0/components/0"), std::string::npos) << error;
        // Just the field's name is looked for, so the rest of the message can be reworded.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

} // namespace
} // namespace fl::test
