/*
 * Drives coroutines as game routines: each runs at once up to its first wait, then is picked up
 * again by one of three passes over the shared record list, for frame, end-of-frame and fixed-step
 * waits. A suspending routine stores its wait and the current clock readings through beginWait(),
 * and the passes judge from these whether it may go on. Ending takes two steps: finish() destroys
 * the coroutine and marks its record, and prune() erases marked records once no pass is iterating.
 */
#include "platform/core/Routines.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace fl {

Routines::~Routines() { clear(); }

RoutineHandle Routines::start(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy()) {
        log::warning(owner.gameObject().path(), " (", owner.typeName(),
                     "): a routine cannot start while the object is inactive");
        return {};
    }
    auto s = std::make_unique<RoutineState>();
    const RoutineHandle handle{nextId_++};
    s->id = handle.id;
    s->owner = Ref<Behaviour>(owner);
    s->root = routine.release();
    s->leaf = s->root;
    s->root.promise().state = s.get();
    // The record lives on the heap, so this reference stays good even when a routine started from
    // inside this one makes the vector reallocate.
    RoutineState& ref = *s;
    states_.push_back(std::move(s));
    resume(ref);
    // A routine that ended before its first wait is dropped here, record and all.
    prune();
    return handle;
}

// Turns a duration into an end time on the matching clock: a 0.5 second game wait begun at time
// 2.0 gets waitUntil 2.5. The frame and fixed step are noted too, so a pass can tell a wait begun
// just now from an older one.
void Routines::beginWait(RoutineState& s, Wait wait) {
    s.wait = std::move(wait);
    s.waitFrame = clock_.frameCount;
    s.waitFixedStep = clock_.fixedStepCount;
    switch (s.wait.kind) {
    case WaitKind::GameSeconds: s.waitUntil = clock_.time + s.wait.seconds; break;
    case WaitKind::RealSeconds: s.waitUntil = clock_.realtimeSinceStartup + s.wait.seconds; break;
    default: s.waitUntil = 0; break;
    }
}

void Routines::resume(RoutineState& s) {
    if (s.finished || s.running) return;
    auto* owner = s.owner.get();
    // The owner is gone, so the coroutine is destroyed without running another line of its body.
    if (!owner) { finish(s); return; }
    s.wait = Wait{};
    s.running = true;
    s.leaf.resume();
    s.running = false;
    if (s.root.done()) {
        if (auto e = s.root.promise().error) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                log::error(owner->gameObject().path(), " (", owner->typeName(), " routine): ", ex.what());
            }
        }
        finish(s);
    } else if (s.stopRequested) {
        // The stop came while the body was running. It has suspended now, and only a suspended
        // coroutine may be destroyed.
        finish(s);
    }
}

void Routines::finish(RoutineState& s) {
    if (s.finished) return;
    // Marked before the destroy: a destructor in the coroutine's frame may call stop(), which must
    // then skip this record.
    s.finished = true;
    if (s.root) s.root.destroy(); // destroys nested routines with it
    s.root = {};
    s.leaf = {};
    dirty_ = true;
}

void Routines::stop(RoutineHandle handle) {
    for (auto& s : states_) {
        if (s->id != handle.id || s->finished) continue;
        if (s->running) s->stopRequested = true; // it stops at its next wait
        else finish(*s);
    }
    prune();
}

void Routines::stopAll(const Behaviour& owner) {
    const Object* target = &owner;
    bool any = false;
    for (auto& s : states_) {
        if (s->finished || s->owner.get() != target) continue;
        any = true;
        if (s->running) s->stopRequested = true;
        else finish(*s);
    }
    if (any) prune();
}

void Routines::clear() {
    for (auto& s : states_) {
        if (s->running) s->stopRequested = true;
        else finish(*s);
    }
    prune();
}

void Routines::prune() {
    // The passes walk by index and hold references to records, so nothing is erased inside one.
    // dirty_ stays set, and the outermost pass prunes when it ends.
    if (!dirty_ || passDepth_ > 0) return;
    // Only drop records no frame of ours is still inside.
    std::erase_if(states_, [](const auto& s) { return s->finished && !s->running; });
    dirty_ = false;
}

void Routines::resumeFrameWaits() {
    ++passDepth_;
    // Routines started during this pass wait for the next one.
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n && i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        // A wait begun on frame 10 is first looked at on frame 11, even one of zero seconds.
        if (s.finished || s.running || s.waitFrame >= clock_.frameCount) continue;
        bool ready = false;
        switch (s.wait.kind) {
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::GameSeconds: ready = clock_.time + Clock::kEpsilon >= s.waitUntil; break;
        case WaitKind::RealSeconds: ready = clock_.realtimeSinceStartup + Clock::kEpsilon >= s.waitUntil; break;
        case WaitKind::Until: {
            auto* owner = s.owner.get();
            if (!owner) { finish(s); break; }
            try {
                // An empty predicate counts as met. One that throws ends its routine, and the pass
                // carries on with the others.
                ready = !s.wait.predicate || s.wait.predicate();
            } catch (const std::exception& e) {
                log::error(owner->gameObject().path(), " (", owner->typeName(), " routine): ", e.what());
                finish(s);
            }
            break;
        }
        default: break;
        }
        if (ready && !s.finished) resume(s);
    }
    --passDepth_;
    prune();
}

void Routines::resumeEndOfFrame() {
    ++passDepth_;
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n && i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        // No frame check here: a wait begun earlier in this frame ends in this frame.
        if (!s.finished && !s.running && s.wait.kind == WaitKind::EndOfFrame) resume(s);
    }
    --passDepth_;
    prune();
}

void Routines::resumeFixedStep() {
    ++passDepth_;
    const std::size_t n = states_.size();
    for (std::size_t i = 0; i < n && i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        // The step count must have moved on: a wait begun at count 7 ends at 8 or later.
        if (!s.finished && !s.running && s.wait.kind == WaitKind::FixedStep && s.waitFixedStep < clock_.fixedStepCount)
            resume(s);
    }
    --passDepth_;
    prune();
}

} // namespace fl
