/*
 * Gates a timed on/off state behind conditions and minimum times, and tells callbacks of each
 * change. tryStart and tryStop may refuse, while stop and a tick past the auto duration skip the
 * stop conditions. Stops of an active activity share stopNow, which sets the next allowed start
 * before the callbacks run.
 */
#include "platform/fpkit/FPActivity.h"

#include "platform/core/Clock.h"

#include <algorithm>

namespace fl {
namespace {
template <class V> void eraseOwner(V& list, const void* owner) {
    list.erase(std::remove_if(list.begin(), list.end(), [owner](const auto& h) { return h.owner == owner; }), list.end());
}
// Copies first: a handler may add or remove handlers while it runs.
template <class V> bool allAllow(const V& list) {
    const V copy = list;
    for (const auto& h : copy)
        if (!h.fn()) return false;
    return true;
}
template <class V> void callAll(const V& list) {
    const V copy = list;
    for (const auto& h : copy) h.fn();
}
} // namespace

bool FPActivity::tryStart(int argument) {
    const double now = Time::time();
    if (active_) return false;
    // The epsilon lets a start through when rounding leaves now a hair short of the allowed time.
    if (now + Clock::kEpsilon < nextAllowedStart_) return false;
    const int previous = argument_;
    argument_ = argument; // conditions read what is asked for
    if (!allAllow(startConditions_)) {
        argument_ = previous;
        return false;
    }
    active_ = true;
    startTime_ = now;
    callAll(startCallbacks_);
    return true;
}

bool FPActivity::tryStop() {
    const double now = Time::time();
    if (!active_) return false;
    if (now + Clock::kEpsilon < startTime_ + minDuration) return false;
    if (!allAllow(stopConditions_)) return false;
    stopNow(now, minPause);
    return true;
}

void FPActivity::stop(float pause) {
    if (!active_) {
        // Replaces the earlier limit, even with a sooner one: at time 10 with 12 pending, stop(0)
        // allows a start at 10.
        nextAllowedStart_ = Time::time() + pause;
        return;
    }
    stopNow(Time::time(), pause);
}

void FPActivity::stopNow(double now, float pause) {
    // Changed before the callbacks, so a stop callback sees active() false and, after a pause of
    // 0, may start it again.
    active_ = false;
    nextAllowedStart_ = now + pause;
    callAll(stopCallbacks_);
}

void FPActivity::tick(double now) {
    if (active_ && autoDuration > 0.0f && now + Clock::kEpsilon >= startTime_ + autoDuration) stopNow(now, minPause);
}

void FPActivity::addStartCondition(const void* owner, Condition c) { startConditions_.push_back({owner, std::move(c)}); }
void FPActivity::addStopCondition(const void* owner, Condition c) { stopConditions_.push_back({owner, std::move(c)}); }
void FPActivity::onStart(const void* owner, Callback c) { startCallbacks_.push_back({owner, std::move(c)}); }
void FPActivity::onStop(const void* owner, Callback c) { stopCallbacks_.push_back({owner, std::move(c)}); }

void FPActivity::removeOwner(const void* owner) {
    eraseOwner(startConditions_, owner);
    eraseOwner(stopConditions_, owner);
    eraseOwner(startCallbacks_, owner);
    eraseOwner(stopCallbacks_, owner);
}

} // namespace fl
