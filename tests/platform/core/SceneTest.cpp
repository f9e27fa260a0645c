#include "Probes.h"
#include "support/EngineFixture.h"

#include "platform/scene/Prefab.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/SceneWriter.h"

namespace fl::test {
namespace {

const std::string kData = std::string(FRONTLINE_TEST_DATA) + "/core";

class Scenes : public EngineFixture {
protected:
    // Keeps the base options and only points the scene and prefab folders at the test data.
    EngineOptions options() override {
        EngineOptions o = EngineFixture::options();
        o.scenesDir = kData + "/scenes";
        o.prefabsDir = kData + "/prefabs";
        return o;
    }
    void SetUp() override {
        // The probe types are registered before the engine is set up, so its data can already
        // refer to them.
        registerProbes();
        calls().clear();
        EngineFixture::SetUp();
    }
    // Loads in two steps: prepare may fail and report why, and activate takes the finished scene.
    // A failed assertion returns from this helper before activate.
    void loadCamp() {
        PreparedScene s;
        std::string error;
        ASSERT_TRUE(engine().scenes().prepare("Camp", s, error)) << error;
        engine().scenes().activate(std::move(s));
    }
    // Builds a scene from text and returns the error ("" when it loads).
    std::string buildError(const std::string& text) {
        Json doc;
        std::string error;
        if (!parseJson(text, doc, error)) return error;
        SceneReader reader(world(), engine().scenes().prefabs());
        std::vector<std::unique_ptr<GameObject>> roots;
        if (reader.buildScene(doc, "Test.scene.json", roots, error)) return "";
        // A failed build must hand over no objects, not even those read before the error.
        EXPECT_TRUE(roots.empty());
        return error;
    }
};

TEST_F(Scenes, LoadsObjectsFieldsReferencesAndPrefabInstances) {
    loadCamp();
    EXPECT_EQ(engine().scenes().activeSceneName(), "Camp");
    EXPECT_EQ(engine().scenes().activeSceneSettings().value("fog", 0.0), 0.5);
    GameObject* hq = GameObject::find("HQ");
    ASSERT_NE(hq, nullptr);
    EXPECT_EQ(hq->layer(), 8);
    EXPECT_FLOAT_EQ(hq->transform().localEulerAngles().y, 90.0f);
    EXPECT_FLOAT_EQ(hq->transform().lossyScale().x, 2.0f);
    auto* idle = hq->getComponent<Idle>();
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->enabled());
    EXPECT_FLOAT_EQ(idle->speed, 0.25f);
    ASSERT_EQ(idle->targets.size(), 3u);
    EXPECT_EQ(idle->targets[0]->name(), "Soldier A");
    // An empty entry in the list keeps its slot, so the size is still three.
    EXPECT_FALSE(idle->targets[2]);
    EXPECT_EQ(idle->probe.get(), hq->getComponent<Probe>());

    GameObject* a = GameObject::find("Soldier A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag(), "Enemy");
    EXPECT_EQ(a->getComponent<Probe>()->counter, 100);
    EXPECT_EQ(a->getComponent<Probe>()->other.get(), &a->transform().find("Head")->gameObject())
        << "a prefab's own references point inside its instance";
    EXPECT_EQ(a->transform().find("Head")->getComponent<Idle>()->probe.get(), a->getComponent<Probe>());

    // Looked up by the id written in the scene file, which does not depend on the object's name.
    GameObject* b = world().findByFileId("s2");
    ASSERT_NE(b, nullptr);
    // This instance overrides the counter to 40, while the first soldier has 100.
    EXPECT_EQ(b->getComponent<Probe>()->counter, 40);
    EXPECT_EQ(b->getComponent<Probe>()->other->name(), "Tent") << "overrides resolve in the scene";
    Transform* bHead = b->transform().find("Head");
    EXPECT_FLOAT_EQ(bHead->getComponent<Idle>()->speed, 9.0f);
    EXPECT_FALSE(bHead->gameObject().activeSelf());
    EXPECT_EQ(hq->getComponent<Probe>()->other.get(), b);
}

// Writes the loaded scene, rebuilds it from that output, and writes it again. Comparing the two
// outputs shows whether anything is lost or changed on the way through writer and reader.
TEST_F(Scenes, WrittenSceneReadsBackTheSame) {
    loadCamp();
    const Json first = writeScene(world(), "Camp", engine().scenes().activeSceneSettings());
    SceneReader reader(world(), engine().scenes().prefabs());
    std::vector<std::unique_ptr<GameObject>> roots;
    std::string error;
    ASSERT_TRUE(reader.buildScene(first, "Camp.scene.json", roots, error)) << error;
    // The old scene goes only after the new roots were built, and before they are adopted, so the
    // second output holds just the rebuilt objects.
    world().clearScene();
    world().adopt(std::move(roots));
    const Json second = writeScene(world(), "Camp", engine().scenes().activeSceneSettings());
    // Compared as indented text, so a mismatch in order counts too and a failure shows readable
    // differences.
    EXPECT_EQ(first.dump(2), second.dump(2));
}

TEST_F(Scenes, BrokenFilesFailWithFilePointerAndReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "countr": 1}]}]})",
         "Test.scene.json: /objects/0/components/0: unknown field 'countr' of Probe"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nobody"}]}]})",
         "Test.scene.json: /objects/0/components/0: unknown component type 'Nobody'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "@ghost"}]}]})",
         "Test.scene.json: /objects/0/components/0/other: reference to a missing id 'ghost'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "#18446744073709551615"}]}]})",
         "/objects/0/components/0/other: the object #18446744073709551615 no longer exists"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": "many"}]}]})",
         "/objects/0/components/0/counter: expected a whole number"},
        {R"({"objects": [{"id": "x"}, {"children": [{"id": "x"}]}]})", "/objects/1/children/0/id: duplicate id 'x'"},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer: a layer is a whole number 0..31"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "/objects/0: unknown key 'colour'"},
        {R"({"objects": [{"prefab": "Nowhere"}]})", "/objects/0/prefab: unknown prefab 'Nowhere'"},
        {R"({"objects": [{"prefab": "Soldier", "overrides": {"Arm": {}}}]})", "no object 'Arm' in prefab Soldier"},
        {R"({"objects": [{"prefab": "Soldier", "overrides": {"": {"Idle": {}}}}]})", "has no Idle"},
        {R"({"objects": [{"id": "a", "components": [{"type": "Idle", "targets": ["@a", 3]}]}]})",
         "/targets: [1]: expected a reference"},
        {"{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "2:16: malformed JSON"},
    };
    for (const auto& c : cases) {
        const std::string error = buildError(c.text);
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nfor: " << c.text;
    }
    EXPECT_TRUE(calls().empty()) << "no hook of a broken scene runs";
}

TEST_F(Scenes, InstantiatedPrefabsAndCopiesPointInsideThemselves) {
    loadCamp();
    GameObject* spawned = instantiate(PrefabRef{"Soldier"}, Vec3(0, 0, 20), Quat(1, 0, 0, 0));
    ASSERT_NE(spawned, nullptr);
    // Two soldiers came with the scene and one was spawned, so three awakes are logged without
    // running a frame.
    EXPECT_EQ(countOf("soldier.awake"), 3) << "awake at once (two from the scene)";
    EXPECT_FLOAT_EQ(spawned->transform().position().z, 20.0f);
    EXPECT_EQ(spawned->getComponent<Probe>()->other.get(), &spawned->transform().find("Head")->gameObject());

    GameObject* hq = GameObject::find("HQ");
    GameObject* copy = instantiate(*hq, Vec3(5, 0, 0), Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, hq);
    // A reference to something within the copied object is redirected to its twin in the copy,
    // while one leading out of it still points to the same target.
    EXPECT_EQ(copy->getComponent<Idle>()->probe.get(), copy->getComponent<Probe>()) << "inside: the copy";
    EXPECT_EQ(copy->getComponent<Probe>()->other.get(), world().findByFileId("s2")) << "outside: the original";
    EXPECT_FALSE(copy->transform().find("Tent")->gameObject().activeSelf());
    // An unknown prefab gives nullptr and an error in the log rather than an exception.
    EXPECT_EQ(instantiate(PrefabRef{"Missing"}, Vec3(0), Quat(1, 0, 0, 0)), nullptr);
    EXPECT_FALSE(logged(LogLevel::Error).empty());
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    loadCamp();
    auto op = engine().scenes().loadSceneAsync("Camp");
    // Set before any frame runs, so the load cannot activate the scene early.
    op->allowSceneActivation = false;
    frames(10);
    // Ten frames are enough to prepare the scene, but progress stops at 0.9 and isDone stays false
    // while activation is held back.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    GameObject* before = GameObject::find("HQ");
    op->allowSceneActivation = true;
    // Once allowed, a single frame completes the switch.
    frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::find("HQ"), before) << "a fresh copy of the scene";
}

TEST_F(Scenes, ASceneChangeEndsEveryOtherLoadSoNoneActivatesOverIt) {
    loadCamp();
    auto activations = [&] {
        int n = 0;
        for (const std::string& line : logged(LogLevel::Info)) n += line == "scene Camp is active";
        return n;
    };
    // Two presses of a play button: two loads of one scene.
    auto first = engine().scenes().loadSceneAsync("Camp");
    auto second = engine().scenes().loadSceneAsync("Camp");
    frames(10);
    EXPECT_EQ(activations(), 2) << "the first load and the scene before it, no more";
    EXPECT_TRUE(first->isDone);
    EXPECT_FALSE(first->failed);
    EXPECT_TRUE(second->isDone);
    EXPECT_TRUE(second->failed);

    // A held load whose scene is left another way goes with it.
    auto held = engine().scenes().loadSceneAsync("Camp");
    held->allowSceneActivation = false;
    frames(5);
    engine().scenes().loadScene("Camp");
    frame();
    EXPECT_TRUE(held->isDone);
    held->allowSceneActivation = true;
    frames(5);
    EXPECT_EQ(activations(), 3);
}

TEST_F(Scenes, LoadingAMissingSceneKeepsTheCurrentOne) {
    loadCamp();
    engine().scenes().loadScene("Gameplay");
    // The failed load shows only after a frame, and it must leave Camp active.
    frame();
    EXPECT_EQ(engine().scenes().activeSceneName(), "Camp");
    ASSERT_FALSE(logged(LogLevel::Error).empty());
    EXPECT_NE(logged(LogLevel::Error)[0].find("no scene named 'Gameplay'"), std::string::npos);
    auto op = engine().scenes().loadSceneAsync("Nowhere");
    frames(3);
    // A failed background load still counts as done, so code waiting on isDone does not hang;
    // failed tells the two outcomes apart.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
}

TEST_F(Scenes, BuildIndexFollowsTheBuildList) {
    engine().scenes().setBuildList({"MainMenu", "Camp"});
    loadCamp();
    // Indices count from zero in list order, so Camp is 1. Index 7 lies outside the two entries
    // and is reported as an error.
    EXPECT_EQ(engine().scenes().activeSceneBuildIndex(), 1);
    engine().scenes().loadScene(7);
    EXPECT_FALSE(logged(LogLevel::Error).empty());
}

} // namespace
} // namespace fl::test
