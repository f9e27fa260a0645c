#pragma once
// The red damage overlay (the mission controller's `BS`). Each hit starts
// one flash: ten rises of 0.1 alpha every 0.1 s of game time, a 0.1 s hold,
// then ten falls, each step due at its own time from the flash's first
// frame. Every flash runs its own chain on the same two alpha
// fields, so quick hits rise faster and can cut a flash short. The image
// is never hidden, only its alpha driven.
//
// Scene fields: fadeImg (the full-screen Image, active with alpha 0).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
class Image;
template <class T> class Describe;
} // namespace fl

namespace game {

class bloodSplash : public fl::Behaviour {
public:
    fl::Ref<fl::Image> fadeImg;
    float tranparancy = 0.0f;   // alpha reached by the rise
    float tranparancy1 = 1.0f;  // alpha reached by the fall

    static constexpr float kStep = 0.1f; // s of game time between alpha steps, and the hold

    // One flash; called by enemy fire on every hit.
    void start_fading();
    fl::Routine fadeOut();
    fl::Routine fadeIn();

    static void describe(fl::Describe<bloodSplash>& d);

private:
    // Each step falls due at its own time from the flash's first frame, so
    // a slow window keeps the flash's length.
    fl::Routine riseStep(double due);
    fl::Routine fallStep(double due);
};

} // namespace game
