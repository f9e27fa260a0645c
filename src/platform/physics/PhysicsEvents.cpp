// Sending the step's trigger and joint-break callbacks to the behaviours.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BulletWorld.h"

namespace fl::physics_detail {

namespace {

// Sends a trigger hook to the live behaviours of `object` that take it.
void sendTrigger(GameObject& object, Collider& other, bool enter) {
    const Hook hook = enter ? Hook::OnTriggerEnter : Hook::OnTriggerExit;
    // The loop counts by index and reads the size afresh each turn, because a callback may add or
    // remove components of this object, and iterators into the list would not survive that.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (!b || !b->isActiveAndEnabled() || !b->overrides(hook)) continue;
        Ref<Collider> keep(&other);
        World::guarded(*b, enter ? "onTriggerEnter" : "onTriggerExit", [b, &keep, enter] {
            // The reference is looked up again just before the call, so a collider destroyed by
            // then is skipped.
            if (Collider* o = keep.get()) enter ? b->onTriggerEnter(*o) : b->onTriggerExit(*o);
        });
    }
}

// With a trace open, each callback is also written down (kind "physics"),
// so that scenario runs show what touched what.
void traceEvent(const char* event, const Json& fields) {
    if (!Engine::has() || !Engine::current().trace().isOpen()) return;
    Json record = fields;
    record["event"] = event;
    Trace::write("physics", std::move(record));
}
} // namespace

void WorldImpl::dispatchEvents() {
    // The list is taken out before any callback runs. An event that a callback causes lands in the
    // emptied member and waits for the next dispatch, and the loop below walks a list nobody else
    // changes.
    auto due = std::move(events);
    events.clear();
    for (auto& e : due) {
        if (e.kind == Event::JointBreak) {
            Joint* joint = e.joint.get();
            if (!joint) continue;
            traceEvent("jointBreak", Json{{"object", joint->gameObject().path()}, {"force", floatJson(e.force)}});
            GameObject& o = joint->gameObject();
            for (std::size_t i = 0; i < o.components().size(); ++i) {
                auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
                if (!b || !b->isActiveAndEnabled() || !b->overrides(Hook::OnJointBreak)) continue;
                const float force = e.force;
                World::guarded(*b, "onJointBreak", [b, force] { b->onJointBreak(force); });
            }
            // The joint goes only after the behaviours have heard of the break. A callback may
            // already have destroyed it, so the reference is resolved again.
            if (Joint* still = e.joint.get()) still->gameObject().world().destroy(*still);
            continue;
        }
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // With either collider gone by now, the pair is dropped and neither side is called, for an
        // exit as for an enter.
        if (!a || !b) continue;
        const bool enter = e.kind == Event::Enter;
        traceEvent(enter ? "triggerEnter" : "triggerExit",
                   Json{{"a", a->gameObject().path()}, {"b", b->gameObject().path()}});
        Ref<Collider> keepB(b);
        sendTrigger(a->gameObject(), *b, enter);
        // The callbacks on the first object may have destroyed either collider, so both pointers
        // are fetched anew before the second object hears its half.
        a = e.a.get();
        b = keepB.get();
        if (a && b) sendTrigger(b->gameObject(), *a, enter);
    }
}

} // namespace fl::physics_detail
