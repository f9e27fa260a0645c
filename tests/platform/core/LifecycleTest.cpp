#include "Probes.h"
#include "support/EngineFixture.h"

#include "platform/core/Log.h"
#include "platform/core/Subsystem.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace fl::test {
namespace {

class Lifecycle : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registerProbes();
        calls().clear();
    }
    // The label is set after addComponent returns. On an active object awake and onEnable have
    // already run by then, so they are logged under the default "probe"; later hooks carry the
    // label.
    Probe& probe(GameObject& o, const char* label) {
        auto& p = o.addComponent<Probe>();
        p.label = label;
        return p;
    }
    // Position of the first `entry` in the call log, or -1.
    static long at(const std::string& entry) {
        auto it = std::find(calls().begin(), calls().end(), entry);
        return it == calls().end() ? -1 : it - calls().begin();
    }
};

TEST_F(Lifecycle, EveryAwakeOfABatchRunsBeforeAnyStart) {
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const char* name : {"a", "b", "c"}) {
        // Detached objects get no hooks yet, so the label is in place before awake and all three
        // objects enter the world as one batch.
        auto o = world().makeDetached(name);
        o->addComponent<Probe>().label = name;
        roots.push_back(std::move(o));
    }
    world().adopt(std::move(roots));
    EXPECT_EQ(countOf("a.start"), 0) << "start waits for the frame";
    frame();
    const long lastAwake = std::max({at("a.awake"), at("b.awake"), at("c.awake")});
    // A start missing from the log gives -1 and fails the comparison below, so the check cannot
    // pass by absence.
    const long firstStart = std::min({at("a.start"), at("b.start"), at("c.start")});
    EXPECT_LT(lastAwake, firstStart);
    EXPECT_LT(at("a.start"), at("a.update"));
    frames(3);
    EXPECT_EQ(countOf("a.start"), 1);
    EXPECT_EQ(countOf("a.awake"), 1);
    // One frame above and three here make four updates, while awake and start stay at one.
    EXPECT_EQ(countOf("a.update"), 4);
}

// A batch (a loaded scene) is findable as a whole from its first awake:
// an object that looks up one listed after it, or below it, finds it; one
// switched off in the file stays hidden.
TEST_F(Lifecycle, AwakeFindsTheObjectsOfItsWholeBatch) {
    struct Finder : Behaviour {
        std::vector<std::string> seen;
        void awake() override {
            for (const char* name : {"Music", "Radio", "Spare", "Hidden"})
                if (GameObject::find(name)) seen.emplace_back(name);
            if (GameObject* tagged = GameObject::findWithTag("Music")) seen.push_back("tag:" + tagged->name());
        }
    };
    std::vector<std::unique_ptr<GameObject>> roots;
    auto manager = world().makeDetached("Manager");
    Finder& finder = manager->addComponent<Finder>();
    roots.push_back(std::move(manager));
    auto music = world().makeDetached("Music");
    music->setTag("Music");
    auto radio = world().makeDetached("Radio");
    music->adoptChild(std::move(radio));
    roots.push_back(std::move(music));
    roots.push_back(world().makeDetached("Spare"));
    auto hidden = world().makeDetached("Hidden");
    hidden->setActive(false);
    roots.push_back(std::move(hidden));
    world().adopt(std::move(roots));
    EXPECT_EQ(finder.seen, (std::vector<std::string>{"Music", "Radio", "Spare", "tag:Music"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesWhenFirstActivated) {
    auto& parent = world().create("parent");
    auto& child = world().create("child", &parent.transform());
    parent.setActive(false);
    // Drops whatever was logged so far, so that the emptiness check below speaks only of the late
    // object.
    calls().clear();
    auto& late = world().create("late", &child.transform());
    probe(late, "late");
    frames(2);
    EXPECT_TRUE(calls().empty()) << "nothing runs under an inactive parent";

    parent.setActive(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"late.awake", "late.onEnable"}));
    frame();
    EXPECT_EQ(countOf("late.start"), 1);

    parent.setActive(false);
    EXPECT_EQ(countOf("late.onDisable"), 1);
    // Switching off the parent changes only the state in the hierarchy; the object's own switch
    // stays on, which is why it comes back with the parent.
    EXPECT_FALSE(late.activeInHierarchy());
    EXPECT_TRUE(late.activeSelf());
    parent.setActive(true);
    frame();
    // Enabling happens again with every reactivation, but awake and start belong to the object's
    // first activation and are not repeated.
    EXPECT_EQ(countOf("late.onEnable"), 2);
    EXPECT_EQ(countOf("late.awake"), 1);
    EXPECT_EQ(countOf("late.start"), 1);
}

// The behaviour is disabled while still detached, so adopt sees it disabled from the beginning.
// Awake depends on the object being active, while onEnable, start and update also wait for the
// behaviour's own switch.
TEST_F(Lifecycle, DisabledBehaviourAwakesButIsNotEnabledOrUpdated) {
    auto o = world().makeDetached("o");
    auto& p = o->addComponent<Probe>();
    p.setEnabled(false);
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(std::move(o));
    world().adopt(std::move(one));
    frames(2);
    EXPECT_EQ(calls(), std::vector<std::string>{"probe.awake"});
    p.setEnabled(true);
    frame();
    EXPECT_EQ(countOf("probe.onEnable"), 1);
    EXPECT_EQ(countOf("probe.start"), 1);
    EXPECT_EQ(countOf("probe.update"), 1);
}

TEST_F(Lifecycle, OnlyBehavioursThatOverrideAHookJoinItsList) {
    for (int i = 0; i < 10; ++i) world().create("idle").addComponent<Idle>();
    probe(world().create("busy"), "busy");
    frame();
    // Eleven behaviours exist, but only the Probe overrides update and fixedUpdate, so each list
    // holds one. Nothing here overrides onGUI, so that list is empty.
    EXPECT_EQ(world().listSize(HookList::Update), 1u);
    EXPECT_EQ(world().listSize(HookList::FixedUpdate), 1u);
    EXPECT_EQ(world().listSize(HookList::OnGUI), 0u);
}

TEST_F(Lifecycle, FrameRunsItsStepsInOrder) {
    struct Order : Behaviour {
        // The size limit keeps repeated fixed steps from flooding the log.
        void fixedUpdate() override { if (calls().size() < 20) calls().push_back("fixedUpdate"); }
        void update() override {
            calls().push_back("update");
            // The invoke and the routine are set up once, from the first update, so the second
            // frame shows only the routine's continuation.
            if (!started) {
                started = true;
                invoke("later", 0.0f);
                startRoutine(routine());
            }
        }
        void lateUpdate() override { calls().push_back("lateUpdate"); }
        void later() { calls().push_back("invoke"); }
        bool started = false;
        Routine routine() {
            // Suspends until the following frame, where the routine resumes between update and
            // lateUpdate; the next wait carries it past lateUpdate.
            co_await nextFrame();
            calls().push_back("routine");
            co_await endOfFrame();
            calls().push_back("endOfFrame");
        }
        static void describe(Describe<Order>& d) { d.op("later", &Order::later); }
    };
    Registry::global().add<Order>("Order");
    // With this frame length the measured frame holds exactly one fixedUpdate.
    dt = 0.02;
    world().create("o").addComponent<Order>();
    frame();
    calls().clear();
    frame();
    EXPECT_EQ(calls(), (std::vector<std::string>{"fixedUpdate", "update", "routine", "lateUpdate", "endOfFrame"}));
    // The invoke fell due in the first frame, after its update.
}

// The destroyed object is the parent, so the test also covers its child: the child's probe gets
// onDisable and onDestroy once each, and references to both levels become empty.
TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    auto& o = world().create("doomed");
    auto& child = world().create("child", &o.transform());
    probe(child, "child");
    Ref<GameObject> ref(&o);
    Ref<Probe> childProbe(child.getComponent<Probe>());
    frame();
    world().destroy(o);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(countOf("child.onDisable"), 1);
    EXPECT_EQ(countOf("child.onDestroy"), 1);
    // Going through an empty reference throws instead of touching the freed component.
    EXPECT_THROW(childProbe->tick(), MissingReference);
}

// Whatever takes the memory of a destroyed object afterwards, another
// object or any block of the program holding the old id's bytes, a
// reference to it reads empty.
TEST_F(Lifecycle, AReferenceStaysEmptyWhateverLaterLivesWhereItsTargetWas) {
    auto& old = world().create("old");
    Ref<GameObject> oldObject(&old);
    Ref<Probe> oldProbe(&probe(old, "old"));
    const std::uint64_t oldIds[] = {old.instanceId(), oldProbe->instanceId()};
    world().destroy(old);
    frame();

    std::vector<std::unique_ptr<std::uint64_t[]>> blocks;
    for (std::size_t bytes = 16; bytes <= 16384; bytes += 16) {
        const std::size_t words = bytes / sizeof(std::uint64_t);
        for (std::uint64_t id : oldIds) {
            auto& block = blocks.emplace_back(new std::uint64_t[words]);
            std::fill_n(block.get(), words, id);
        }
    }
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldProbe);
    EXPECT_EQ(oldProbe.get(), nullptr);
    EXPECT_THROW(oldProbe->tick(), MissingReference);
    blocks.clear();

    auto& fresh = world().create("fresh");
    Probe& freshProbe = probe(fresh, "fresh");
    EXPECT_NE(fresh.instanceId(), oldIds[0]) << "ids are never given out again";
    EXPECT_NE(freshProbe.instanceId(), oldIds[1]);
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldProbe);

    Ref<Probe> freshRef(&freshProbe);
    EXPECT_EQ(freshRef.get(), &freshProbe);
    Ref<Component> asComponent(freshRef);
    EXPECT_EQ(asComponent.get(), static_cast<Component*>(&freshProbe)) << "a base handle names the same object";
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
    auto& o = world().create("shell");
    Ref<GameObject> ref(&o);
    dt = 0.1;
    world().destroy(o, 1.0f);
    // Nine frames of 0.1 s reach 0.9 s, short of the 1 s delay. The five paused seconds add
    // nothing, and two more frames reach 1.1 s.
    frames(9);
    EXPECT_TRUE(ref);
    clock().timeScale = 0.0f;
    advance(5.0);
    EXPECT_TRUE(ref) << "paused game time holds the removal";
    clock().timeScale = 1.0f;
    frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, MissingReferenceEndsThatCallAndTheNextCallRuns) {
    auto& o = world().create("o");
    auto& a = probe(o, "a");
    auto& b = probe(world().create("o2"), "b");
    (void)b;
    frame();
    calls().clear();
    const Json none = Json::array();
    // The probe's other reference was never set, so touchOther throws after its first note.
    // sendMessage catches that and logs it as one error, and the exception does not reach this
    // test.
    o.sendMessage("touchOther");
    EXPECT_EQ(countOf("a.before"), 1);
    EXPECT_EQ(countOf("a.after"), 0) << "the rest of the call does not run";
    const auto errors = logged(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("missing reference to GameObject"), std::string::npos) << errors[0];
    (void)a;
    frame();
    EXPECT_EQ(countOf("a.update"), 1);
    EXPECT_EQ(countOf("b.update"), 1) << "the engine goes on with the next call";
}

TEST_F(Lifecycle, MessagesReachEveryComponentWithThatOperation) {
    auto& o = world().create("soldier");
    auto& a = probe(o, "a");
    auto& b = probe(o, "b");
    o.addComponent<Idle>();
    // The result counts the components that ran the operation. Idle describes no Damage, so it is
    // passed over without an error.
    EXPECT_EQ(o.sendMessage("Damage", 50), 2);
    EXPECT_EQ(a.counter, 50);
    EXPECT_EQ(b.counter, 50);
    EXPECT_EQ(o.sendMessage("NoSuchOperation", 1), 0);
}

TEST_F(Lifecycle, FindsByNameTagTypeAndThroughTheHierarchy) {
    auto& root = world().create("Root");
    auto& mid = world().create("Mid", &root.transform());
    auto& leaf = world().create("Leaf", &mid.transform());
    auto& hidden = world().create("Hidden", &root.transform());
    leaf.setTag("Player");
    hidden.setTag("Player");
    auto& rootProbe = probe(root, "root");
    auto& leafProbe = probe(leaf, "leaf");
    probe(hidden, "hidden");
    // From here on the hidden object matches by name, tag and type but is inactive; it turns up
    // only where a search is told to include inactive ones by passing true.
    hidden.setActive(false);

    EXPECT_EQ(GameObject::find("Leaf"), &leaf);
    EXPECT_EQ(GameObject::find("Root/Mid/Leaf"), &leaf);
    EXPECT_EQ(GameObject::find("Hidden"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(GameObject::findWithTag("Player"), &leaf);
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(world().findObjectsOfType<Probe>().size(), 2u);
    EXPECT_EQ(world().findObjectsOfType<Probe>(true).size(), 3u);

    EXPECT_EQ(leaf.getComponentInParent<Probe>(), &leafProbe) << "self first";
    EXPECT_EQ(mid.getComponentInParent<Probe>(), &rootProbe);
    EXPECT_EQ(root.getComponentInChildren<Probe>(), &rootProbe) << "self first";
    // Mid has no probe of its own, so the search goes down to the leaf; the line for parents above
    // goes up to the root in the same way.
    EXPECT_EQ(mid.getComponentInChildren<Probe>(), &leafProbe);
    EXPECT_EQ(root.getComponentsInChildren<Probe>().size(), 2u);
    EXPECT_EQ(root.getComponentsInChildren<Probe>(true).size(), 3u);
}

TEST_F(Lifecycle, ObjectsMarkedToSurviveOutliveTheScene) {
    auto& keeper = world().create("keeper");
    probe(keeper, "keeper");
    world().dontDestroyOnLoad(keeper);
    probe(world().create("scene"), "scene");
    frame();
    // No frame follows, so clearScene itself has to run onDestroy for the objects it removes.
    world().clearScene();
    EXPECT_EQ(countOf("scene.onDestroy"), 1);
    EXPECT_EQ(countOf("keeper.onDestroy"), 0);
    EXPECT_EQ(GameObject::find("keeper"), &keeper);
}

// Subsystems are found through the running engine, whichever engine asked
// before and whatever was added since.
TEST(Subsystems, EachEngineFindsItsOwnAndOnesAddedAfterALookUp) {
    struct Named : Subsystem {
        const char* name() const override { return "named"; }
    };
    struct Other : Subsystem {
        const char* name() const override { return "other"; }
    };
    auto first = std::make_unique<Engine>();
    EXPECT_EQ(Engine::currentSubsystem<Named>(), nullptr);
    auto named = std::make_unique<Named>();
    Named* added = named.get();
    first->addSubsystem(std::move(named));
    EXPECT_EQ(Engine::currentSubsystem<Named>(), added);
    EXPECT_EQ(first->subsystem<Other>(), nullptr);
    {
        Engine second;
        EXPECT_EQ(Engine::currentSubsystem<Named>(), nullptr) << "the second engine has none";
        second.addSubsystem(std::make_unique<Other>());
        EXPECT_NE(Engine::currentSubsystem<Other>(), nullptr);
    }
    EXPECT_EQ(Engine::currentSubsystem<Named>(), added) << "the first engine runs again";
    EXPECT_EQ(Engine::currentSubsystem<Other>(), nullptr);
    first.reset();
    EXPECT_EQ(Engine::currentSubsystem<Named>(), nullptr);
}

} // namespace
} // namespace fl::test
