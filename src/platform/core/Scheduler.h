#pragma once
// Delayed and repeated calls of a behaviour's own operations by name.
// Entries sit in a min-heap on (due time, order of scheduling), so a frame
// with nothing due costs one comparison whatever the number pending.
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fl {

class Behaviour;
struct OpInfo;

struct InvokeEntry {
    Ref<Behaviour> owner;
    const OpInfo* op = nullptr;
    double due = 0;
    double interval = 0; // > 0: repeating
    std::uint64_t seq = 0;
    bool cancelled = false;
};

class Scheduler {
public:
    // Resolves `op` on the behaviour's type now; unknown names are logged.
    void schedule(Behaviour& owner, std::string_view op, double due, double interval);
    // Runs every entry due at `now` that was scheduled before this pass began.
    void runDue(double now);
    std::size_t pending() const { return heap_.size(); }
    // Cancels the owner's pending calls of `op` (all of them when empty).
    void cancel(const Behaviour& owner, std::string_view op);
    bool isInvoking(const Behaviour& owner, std::string_view op) const;
    // The owner is going away: drop its bookkeeping.
    void forget(const Behaviour& owner);
    void clear();

private:
    struct Later {
        bool operator()(const std::shared_ptr<InvokeEntry>& a, const std::shared_ptr<InvokeEntry>& b) const {
            return a->due != b->due ? a->due > b->due : a->seq > b->seq;
        }
    };
    std::priority_queue<std::shared_ptr<InvokeEntry>, std::vector<std::shared_ptr<InvokeEntry>>, Later> heap_;
    std::uint64_t nextSeq_ = 0;
    // Each behaviour's live entries, kept out of the behaviour itself.
    std::unordered_map<const Behaviour*, std::vector<std::shared_ptr<InvokeEntry>>> byOwner_;
};

} // namespace fl
