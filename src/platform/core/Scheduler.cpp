/*
 * Calls behaviours' operations by name when they fall due. Each entry is shared by the heap, which
 * orders the calls, and by its owner's list in byOwner_, which serves cancel() and isInvoking().
 * Cancelling only sets a flag, since a heap cannot drop an entry from its middle; runDue()
 * discards flagged entries as they reach the top.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/reflect/Registry.h"

namespace fl {

void Scheduler::schedule(Behaviour& owner, std::string_view op, double due, double interval) {
    const OpInfo* info = owner.type().findOp(op);
    if (!info) {
        log::error(owner.gameObject().path(), " (", owner.typeName(), "): no operation '", op, "' to invoke");
        return;
    }
    // runDue() passes an empty argument list, so only operations without parameters can be
    // accepted.
    if (info->arity != 0) {
        log::error(owner.gameObject().path(), " (", owner.typeName(), "): operation '", op,
                   "' takes arguments and cannot be invoked by name");
        return;
    }
    auto e = std::make_shared<InvokeEntry>();
    e->owner = Ref<Behaviour>(owner);
    e->op = info;
    e->due = due;
    e->interval = interval;
    e->seq = nextSeq_++;
    auto& mine = byOwner_[&owner];
    // One-shot entries that have run are flagged too, so this sweep keeps the list from growing
    // with each call.
    std::erase_if(mine, [](const auto& x) { return x->cancelled; });
    mine.push_back(e);
    heap_.push(std::move(e));
}

void Scheduler::runDue(double now) {
    const std::uint64_t passStart = nextSeq_;
    while (!heap_.empty()) {
        const auto& top = heap_.top();
        // An operation that schedules itself with no delay gets a number from passStart upwards,
        // so it cannot keep this loop going for ever.
        if (top->due > now + Clock::kEpsilon || top->seq >= passStart) break;
        // Copied before the pop, which destroys the element top refers to. The copy also keeps the
        // entry alive if the operation cancels itself.
        std::shared_ptr<InvokeEntry> e = top;
        heap_.pop();
        if (e->cancelled) continue;
        auto* owner = e->owner.get();
        if (!owner) { e->cancelled = true; continue; }
        // With due 1.0, interval 0.25 and now 1.6, the entry runs for 1.0, 1.25 and 1.5 and stays
        // queued for 1.75. Changing due is allowed only because the entry is out of the heap here.
        if (e->interval > 0) {
            // Reschedule first so the operation may cancel itself. The entry
            // keeps its order number: an interval shorter than the frame runs
            // as often as it fell due.
            e->due += e->interval;
            heap_.push(e);
        } else {
            e->cancelled = true;
        }
        World::guarded(*owner, e->op->name, [&] {
            std::string error;
            if (!e->op->call(*owner, {}, error)) log::error(owner->gameObject().path(), ": ", error);
        });
    }
}

void Scheduler::cancel(const Behaviour& owner, std::string_view op) {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return;
    for (auto& e : it->second)
        if (op.empty() || op == e->op->name) e->cancelled = true;
    std::erase_if(it->second, [](const auto& x) { return x->cancelled; });
    if (it->second.empty()) byOwner_.erase(it);
}

bool Scheduler::isInvoking(const Behaviour& owner, std::string_view op) const {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return false;
    for (const auto& e : it->second)
        if (!e->cancelled && (op.empty() || op == e->op->name)) return true;
    return false;
}

void Scheduler::forget(const Behaviour& owner) {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return;
    // The heap still holds these entries, so the flag has to stop them. Erasing the list matters
    // as well: it is keyed by address, which a later behaviour may reuse.
    for (auto& e : it->second) e->cancelled = true;
    byOwner_.erase(it);
}

void Scheduler::clear() {
    while (!heap_.empty()) heap_.pop();
    byOwner_.clear();
}

} // namespace fl
