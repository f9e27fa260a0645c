#pragma once
// Run-wide switches of the first-person framework, registered as the
// static "FPGlobal" so that scripts and scenes can set them:
//   Paused                 the framework's global pause flag
//   CursorLocked           the pointer is captured by the view (look and
//                          fire read it); phones count as locked
//   SimulateTouchWithMouse answer of the global query of that name: the
//                          desktop's mouse stands in for touches
//   Multiplayer            the game is networked (pause is then refused)
namespace fl {

class FPGlobal {
public:
    static inline bool Paused = false;
    static inline bool CursorLocked = true;
    static inline bool SimulateTouchWithMouse = false;
    static inline bool Multiplayer = false;

    // The physics step against the standard 50 steps a second: forces
    // applied once are scaled by it so a push is the same whatever the step.
    static float adjustedTimeScale();

    // Back to the defaults above (a new run, a test).
    static void reset();
    static void registerStatic();
};

} // namespace fl
