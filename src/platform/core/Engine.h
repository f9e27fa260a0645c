#pragma once
// The engine: owns the clock, the world of objects, the schedulers, the
// scene manager, the seeded random source, background tasks and the trace,
// and runs one frame at a time in this order:
//   1. subsystems read input (virtual buttons get their this-frame flags);
//   2. start for behaviours that became live;
//   3. fixed steps while the accumulator holds a whole fixedDeltaTime:
//      fixedUpdate, physics, trigger and joint callbacks, fixed-step routines
//      (time scale 0 runs none);
//   4. update;
//   5. delayed calls that fell due, routines waiting for a frame or seconds,
//      polled waits, then background tasks (scene loads, then web requests);
//   6. lateUpdate;
//   7. rendering, user interface, onGUI;
//   8. end-of-frame routines, deferred destroys, a requested scene change.
// One engine exists at a time; Engine::current() reaches it.
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Routines.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tasks.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fl {

class SceneManager;
class ScriptInput;
class Subsystem;

struct EngineOptions {
    bool headless = true;
    bool deterministic = true; // background tasks complete at fixed frames
    // Real seconds a deterministic frame waits for a web request due on it
    // before the request is given up as timed out (the product settings'
    // http.headlessWaitSeconds).
    double headlessRequestWaitSeconds = 0.05;
    bool offline = false;
    bool autoplay = false;
    std::uint64_t seed = 1;
    std::string dataDir;       // holds scenes/, prefabs/, config/, assets/
    std::string scenesDir;     // default dataDir/scenes
    std::string prefabsDir;    // default dataDir/prefabs
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool has();

    const EngineOptions& options() const { return options_; }
    Clock& clock() { return clock_; }
    World& world() { return *world_; }
    Scheduler& scheduler() { return scheduler_; }
    Routines& routines() { return routines_; }
    Random& random() { return random_; }
    Tasks& tasks() { return tasks_; }
    // Web requests run on workers of their own, so a silent server never
    // holds up a scene load, and a few requests travel side by side.
    Tasks& webTasks() { return webTasks_; }
    static constexpr int kWebWorkers = 4;
    Trace& trace() { return trace_; }
    SceneManager& scenes() { return *scenes_; }
    // Product settings (config/product.json): store addresses, ad units,
    // service addresses.
    const Json& config() const { return config_; }
    void setConfig(Json config) { config_ = std::move(config); }
    ScriptInput* scriptInput() const { return scriptInput_; }
    void setScriptInput(ScriptInput* input) { scriptInput_ = input; }

    // Subsystems are called in the order added; the engine does not own them
    // unless handed a unique_ptr.
    void addSubsystem(Subsystem& s);
    void addSubsystem(std::unique_ptr<Subsystem> s);
    template <class T> T* subsystem() const {
        for (Subsystem* s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    const std::vector<Subsystem*>& subsystems() const { return subsystems_; }

    // Runs one frame that took `realDelta` seconds of real time.
    void frame(double realDelta);
    // Hooks the host runs at fixed points (the script runner uses the first).
    void setFrameStartHook(std::function<void()> hook) { frameStartHook_ = std::move(hook); }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // onApplicationQuit to live behaviours, then subsystem shutdown.
    void shutdown();

private:
    void fixedSteps();

    EngineOptions options_;
    Clock clock_;
    Random random_;
    Trace trace_;
    Tasks tasks_;
    Tasks webTasks_{kWebWorkers};
    Scheduler scheduler_;
    Routines routines_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<Subsystem*> subsystems_;
    std::vector<std::unique_ptr<Subsystem>> owned_;
    std::function<void()> frameStartHook_;
    Json config_ = Json::object();
    ScriptInput* scriptInput_ = nullptr;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    Engine* previous_ = nullptr;
};

} // namespace fl
