#pragma once
// The engine's clocks for the current frame. Game time is scaled by
// timeScale; real time is not. All values are seconds.
#include <cstdint>

namespace fl {

struct Clock {
    double time = 0;                  // game time at the start of this frame
    float deltaTime = 0;              // game seconds since the last frame
    double unscaledTime = 0;          // real seconds since start, per frame
    float unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;  // real seconds since start
    double fixedTime = 0;             // game time of the current fixed step
    float fixedDeltaTime = 0.02f;     // game seconds per fixed step
    // The step at time scale 1. Slow motion shortens fixedDeltaTime for a
    // while; every scene change starts again from this one.
    float normalFixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    // While something covers the whole game (a full-screen ad), game time
    // stands still whatever timeScale says; timeScale keeps the game's own
    // value, so the game goes on exactly as it was when the hold ends.
    bool held = false;
    float maximumDeltaTime = 1.0f / 3.0f; // longest real frame counted
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    int targetFrameRate = -1;         // -1: as fast as the display allows
    bool inFixedStep = false;
    double accumulator = 0;
    double frameScaledDelta = 0;      // deltaTime in double precision

    float effectiveTimeScale() const { return held ? 0.0f : timeScale; }

    // Times closer than this count as equal, so a delay of 0.3 s falls due
    // after three frames of 0.1 s despite rounding.
    static constexpr double kEpsilon = 1e-6;
    // The bounds Time's setters keep to, so a frame's count of fixed steps
    // stays a number the engine can hold.
    static constexpr float kFastestTimeScale = 100.0f;
    static constexpr float kShortestFixedStep = 1e-4f;
};

// Static access to the current engine's clock, for game code.
class Time {
public:
    static double time();
    // In a fixed step this is fixedDeltaTime, as the game expects.
    static float deltaTime();
    static double unscaledTime();
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();
    static double fixedTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float normalFixedDeltaTime();
    // The scale game time runs at now: 0 while the clock is held.
    static float timeScale();
    // The game's own scale, kept while the clock is held.
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

} // namespace fl
