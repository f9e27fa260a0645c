#include "platform/core/Engine.h"

#include "platform/core/Log.h"
#include "platform/core/Subsystem.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <stdexcept>

namespace fl {
namespace {
Engine* currentEngine = nullptr;
// Enough for the fastest time scale over the longest frame at the
// shortest step Time allows.
constexpr double kMostFixedStepsPerFrame = 1e6;
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), random_(options_.seed), routines_(clock_) {
    if (options_.scenesDir.empty()) options_.scenesDir = options_.dataDir + "/scenes";
    if (options_.prefabsDir.empty()) options_.prefabsDir = options_.dataDir + "/prefabs";
    previous_ = currentEngine;
    currentEngine = this;
    log::forgetRepeats();
    tasks_.setDeterministic(options_.deterministic);
    webTasks_.setDeterministic(options_.deterministic);
    world_ = std::make_unique<World>();
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Objects go first: their onDestroy may still reach engine services.
    routines_.clear();
    world_->clearAll();
    // Cleared again because an onDestroy call may have started new routines.
    routines_.clear();
    scheduler_.clear();
    scenes_.reset();
    world_.reset();
    // Owned subsystems go after the world, so they still exist while objects are being destroyed.
    owned_.clear();
    if (currentEngine == this) currentEngine = previous_;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}

bool Engine::has() { return currentEngine != nullptr; }

// Only the pointer is kept, so the caller must keep the subsystem alive while the engine uses it.
void Engine::addSubsystem(Subsystem& s) { subsystems_.push_back(&s); }

void Engine::addSubsystem(std::unique_ptr<Subsystem> s) {
    subsystems_.push_back(s.get());
    owned_.push_back(std::move(s));
}

void Engine::frame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    Clock& c = clock_;
    ++c.frameCount;
    c.realtimeSinceStartup += realDelta;
    // Clocks accumulate in double; the float deltas are what game code reads.
    const double unscaled = std::min<double>(realDelta, c.maximumDeltaTime);
    const double scaled = unscaled * c.effectiveTimeScale();
    c.unscaledDeltaTime = static_cast<float>(unscaled);
    c.unscaledTime += unscaled;
    c.deltaTime = static_cast<float>(scaled);
    c.time += scaled;
    c.frameScaledDelta = scaled;

    // 1. input
    if (frameStartHook_) frameStartHook_();
    for (Subsystem* s : subsystems_) s->beginFrame();
    // 2. start
    world_->runPendingStarts();
    // 3. fixed steps
    fixedSteps();
    // 4. update
    world_->dispatch(HookList::Update);
    for (Subsystem* s : subsystems_) s->update(c.deltaTime);
    // 5. delayed calls, routines, background work
    scheduler_.runDue(c.time);
    routines_.resumeFrameWaits();
    tasks_.poll(c.frameCount);
    webTasks_.poll(c.frameCount);
    // 6. lateUpdate
    world_->dispatch(HookList::LateUpdate);
    for (Subsystem* s : subsystems_) s->lateUpdate(c.deltaTime);
    // 7. render and immediate-mode interface
    bool guiDone = false;
    for (Subsystem* s : subsystems_) guiDone = s->render() || guiDone;
    if (!guiDone) world_->dispatch(HookList::OnGUI);
    // 8. end of frame
    routines_.resumeEndOfFrame();
    world_->flushDestroys(c.time);
    for (Subsystem* s : subsystems_) s->endFrame();
    scenes_->applyPendingChange();
}

void Engine::fixedSteps() {
    Clock& c = clock_;
    const float scale = c.effectiveTimeScale();
    if (!(scale > 0.0f) || !(c.fixedDeltaTime > 0.0f)) return;
    c.accumulator += c.frameScaledDelta;
    // A long frame runs at most this many steps; the rest of the time is
    // dropped rather than spiralling.
    // Counted in double and bounded before it becomes an int: the clock's
    // fields can be set directly, past what Time's setters allow.
    const double wanted = static_cast<double>(c.maximumDeltaTime) * scale / c.fixedDeltaTime;
    const int maxSteps = static_cast<int>(std::clamp(wanted, 0.0, kMostFixedStepsPerFrame)) + 1;
    int steps = 0;
    // A small tolerance so 0.1 s of 0.02 s steps gives five steps, not four.
    while (c.accumulator + Clock::kEpsilon >= c.fixedDeltaTime && steps < maxSteps) {
        c.accumulator -= c.fixedDeltaTime;
        c.fixedTime += c.fixedDeltaTime;
        ++c.fixedStepCount;
        ++steps;
        c.inFixedStep = true;
        world_->dispatch(HookList::FixedUpdate);
        for (Subsystem* s : subsystems_) s->fixedStep(c.fixedDeltaTime);
        for (Subsystem* s : subsystems_) s->afterFixedStep();
        routines_.resumeFixedStep();
        c.inFixedStep = false;
    }
    if (steps == maxSteps && c.accumulator > c.fixedDeltaTime) c.accumulator = 0;
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // Behaviours hear of the quit first, while the subsystems have not yet been shut down.
    world_->sendApplicationQuit();
    for (Subsystem* s : subsystems_) s->shutdown();
}

} // namespace fl
