#pragma once
// A component with an enabled flag and the engine's hooks.
//
// Lifecycle, for each behaviour:
//   awake       once, when its object is first active in the hierarchy (at
//               scene load every awake runs before any start);
//   onEnable    each time it becomes active and enabled;
//   start       once, at the start of the first frame after it became active
//               and enabled, before its first update or fixedUpdate;
//   fixedUpdate every fixed step, update and lateUpdate every frame, onGUI
//               when the immediate-mode interface is drawn, while active and
//               enabled and started;
//   onDisable   each time it stops being active and enabled (also before
//               destruction);
//   onDestroy   once, when it or its object is destroyed, if it was awoken.
// Override hooks as public members; the registry records which ones a type
// overrides and only those are called.
//
// Delayed calls (`invoke`) count game time, stand still at time scale 0,
// keep running while the object is inactive or the behaviour disabled, and
// die with the behaviour. Routines end when the object is deactivated or
// destroyed.
#include "platform/core/Component.h"
#include "platform/core/Hooks.h"
#include "platform/core/Routine.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace fl {

class Collider;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onGUI() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onJointBreak(float /*force*/) {}
    virtual void onAnimatorIK(int /*layer*/) {}
    virtual void onApplicationQuit() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Runs the parameterless registered operation `op` after `delay` seconds
    // of game time (0 = at this frame's delayed-call pass).
    void invoke(std::string_view op, float delay);
    // Runs `op` after `delay`, then every `interval` seconds of game time.
    void invokeRepeating(std::string_view op, float delay, float interval);
    void cancelInvoke(std::string_view op);
    void cancelInvoke();
    bool isInvoking(std::string_view op) const;
    bool isInvoking() const;

    // Starts a routine owned by this behaviour; it runs at once up to its
    // first wait.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    HookMask hookMask() const;
    bool overrides(Hook h) const { return (hookMask() & hookBit(h)) != 0; }

private:
    friend class World;
    friend class Scheduler;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    std::array<std::int32_t, static_cast<std::size_t>(HookList::Count)> listSlot_{-1, -1, -1, -1};
};

} // namespace fl
