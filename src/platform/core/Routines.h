#pragma once
// Runs the routines of every behaviour. Each started routine has one state
// record; nested routines share it, and the deepest running one (`leaf`) is
// the one resumed when the wait is over.
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fl {

class Behaviour;
struct Clock;

struct RoutineState {
    std::uint64_t id = 0;
    Ref<Behaviour> owner;
    Routine::Handle root;
    Routine::Handle leaf;
    Wait wait;
    std::uint64_t waitFrame = 0;  // frame on which the wait began
    double waitUntil = 0;         // game or real time
    std::uint64_t waitFixedStep = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

class Routines {
public:
    explicit Routines(const Clock& clock) : clock_(clock) {}
    ~Routines();

    RoutineHandle start(Behaviour& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Behaviour& owner);
    void clear();

    // Resumes routines whose wait of `kind` is over.
    void resumeFrameWaits();   // next frame, game and real seconds, until
    void resumeEndOfFrame();
    void resumeFixedStep();
    std::size_t count() const { return states_.size(); }

    // Called by a wait awaiter while its routine suspends.
    void beginWait(RoutineState& s, Wait wait);

private:
    void resume(RoutineState& s);
    void finish(RoutineState& s);
    void prune();

    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::uint64_t nextId_ = 1;
    bool dirty_ = false;
    int passDepth_ = 0; // records are only dropped outside a resume pass
};

} // namespace fl
