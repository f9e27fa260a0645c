/*
 * Forwards the static time calls to the current engine's clock, so an engine must be current
 * whenever they are used. Inside a fixed step, time and deltaTime answer with the fixed-step
 * values instead of the frame's.
 */
#include "platform/core/Clock.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cmath>

namespace fl {
namespace {
Clock& clk() { return Engine::current().clock(); }
} // namespace

double Time::time() { return clk().inFixedStep ? clk().fixedTime : clk().time; }
float Time::deltaTime() { return clk().inFixedStep ? clk().fixedDeltaTime : clk().deltaTime; }
double Time::unscaledTime() { return clk().unscaledTime; }
float Time::unscaledDeltaTime() { return clk().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return clk().realtimeSinceStartup; }
double Time::fixedTime() { return clk().fixedTime; }
float Time::fixedDeltaTime() { return clk().fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too; a
    // refused value leaves the old step in place.
    if (!(seconds >= Clock::kShortestFixedStep && std::isfinite(seconds))) {
        log::error("fixedDeltaTime must be at least ", Clock::kShortestFixedStep, " s (got ", seconds, ")");
        return;
    }
    clk().fixedDeltaTime = seconds;
}
float Time::normalFixedDeltaTime() { return clk().normalFixedDeltaTime; }
float Time::timeScale() { return clk().effectiveTimeScale(); }
// Sets the game's own scale, not the effective one: setting 2 during a hold still reads back as 0
// from timeScale() until the hold ends, then as 2.
void Time::setTimeScale(float scale) {
    if (!(scale >= 0.0f && scale <= Clock::kFastestTimeScale)) {
        log::error("timeScale must be from 0 to ", Clock::kFastestTimeScale, " (got ", scale, ")");
        return;
    }
    clk().timeScale = scale;
}
std::uint64_t Time::frameCount() { return clk().frameCount; }
int Time::targetFrameRate() { return clk().targetFrameRate; }
void Time::setTargetFrameRate(int fps) { clk().targetFrameRate = fps; }

} // namespace fl
