#pragma once
// Something the player does for a while (run, jump, zoom, reload, ...).
// Components never start one another: they try to start or stop an
// activity, and the activity decides by its rules:
//   - a start is refused while it is active, before its next allowed
//     start, or when any start condition says no;
//   - a stop is refused while it is not active, or before it has lasted
//     its minimum duration;
//   - after a stop it may not start again for its minimum pause;
//   - stopping at once (stop(0)) ignores the minimum duration and lets it
//     start again straight away.
// An activity with an auto duration stops itself that long after it
// started (the event handler checks every frame). Start callbacks run
// after the activity became active, stop callbacks after it stopped.
// Times are game seconds.
#include <functional>
#include <string>
#include <vector>

namespace fl {

class FPActivity {
public:
    explicit FPActivity(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    float minPause = 0.0f;     // s after a stop before the next start
    float minDuration = 0.0f;  // s a start lasts before a try to stop is allowed
    float autoDuration = 0.0f; // s after which it stops itself; 0: never

    bool active() const { return active_; }
    // Earliest game time of the next start.
    double nextAllowedStart() const { return nextAllowedStart_; }
    double startTime() const { return startTime_; }
    // The argument of the last start (the weapon index of set weapon).
    int argument() const { return argument_; }

    bool tryStart(int argument = 0);
    bool tryStop();
    // Stops whatever its minimum duration, allowing the next start `pause`
    // seconds later (0: stop at once).
    void stop(float pause = 0.0f);

    // Handlers are kept with their owner so a component can remove its own.
    using Condition = std::function<bool()>;
    using Callback = std::function<void()>;
    void addStartCondition(const void* owner, Condition c);
    void addStopCondition(const void* owner, Condition c);
    void onStart(const void* owner, Callback c);
    void onStop(const void* owner, Callback c);
    void removeOwner(const void* owner);

    // Stops itself when its auto duration has run out.
    void tick(double now);

private:
    template <class F> struct Owned {
        const void* owner;
        F fn;
    };
    void stopNow(double now, float pause);

    std::string name_;
    bool active_ = false;
    double nextAllowedStart_ = 0.0;
    double startTime_ = 0.0;
    int argument_ = 0;
    std::vector<Owned<Condition>> startConditions_;
    std::vector<Owned<Condition>> stopConditions_;
    std::vector<Owned<Callback>> startCallbacks_;
    std::vector<Owned<Callback>> stopCallbacks_;
};

} // namespace fl
