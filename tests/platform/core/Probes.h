/*
 * Provides behaviours whose hooks write to one shared call log, which tests then search or count.
 * Probe logs its hooks and operations under its label, while Idle carries fields and references
 * but logs nothing. Both must be registered before scene or prefab data can name them by type.
 */
#pragma once
// Small behaviours that write down what the engine called, for the core tests.
#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

#include <string>
#include <vector>

namespace fl::test {

// Every call the probes saw, as "name.hook".
inline std::vector<std::string>& calls() {
    // A static local of an inline function is one object for the whole program, so entries pile up
    // across tests until someone clears it.
    static std::vector<std::string> c;
    return c;
}

inline int countOf(const std::string& entry) {
    int n = 0;
    // The comparison adds 1 for an exact match and 0 otherwise.
    for (const auto& c : calls()) n += c == entry;
    return n;
}

class Probe : public Behaviour {
public:
    std::string label = "probe";
    int counter = 0;
    Ref<GameObject> other;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void tick() { ++counter; note("tick"); }
    void Damage(int amount) { counter += amount; note("Damage"); }
    // Reads a missing reference halfway through.
    void touchOther() {
        note("before");
        // An empty reference throws MissingReference here, so "after" is logged only when other
        // points to a live object.
        other->setName("x");
        note("after");
    }

    void note(const char* hook) { calls().push_back(label + "." + hook); }

    // The strings given here are the names that scene files and sendMessage use, so renaming one
    // breaks the data and calls that rely on it.
    static void describe(Describe<Probe>& d) {
        d.field("label", &Probe::label)
         .field("counter", &Probe::counter)
         .field("other", &Probe::other)
         .op("tick", &Probe::tick)
         .op("Damage", &Probe::Damage)
         .op("touchOther", &Probe::touchOther);
    }
};

// Overrides nothing per frame: must not sit in any hook list.
class Idle : public Behaviour {
public:
    float speed = 1.5f;
    std::vector<Ref<GameObject>> targets;
    Ref<Probe> probe;
    static void describe(Describe<Idle>& d) {
        d.field("speed", &Idle::speed).field("targets", &Idle::targets).field("probe", &Idle::probe);
    }
};

inline void registerProbes() {
    Registry::global().add<Probe>("Probe");
    Registry::global().add<Idle>("Idle");
}

} // namespace fl::test
