#pragma once
// Steps heard while a body walks or runs: one footfall each stride of
// ground covered, so a runner's come quicker than a walker's. It measures
// how far its own object moved across the ground in each frame, whatever
// moves it (the player's character controller, a soldier's navigation
// agent or patrol path), and plays `clip` on the audio source on the same
// object, a little higher or lower each time (a fixed round of pitches: the
// game's random source is left to what a seed decides). A body on a character
// controller is heard only while the controller stands on the ground; a
// jump of more than `maxSpeed` in one frame (a teleport) is not a step.
//
// Level designer fields:
//   clip       the footfall (a sound name)
//   minSpeed   below this speed (m/s) he stands still (0.5)
//   walkStride metres a step at walking pace (0.7)
//   runStride  metres a step at `runSpeed` and above (1.2)
//   runSpeed   m/s (3.0)
//   maxSpeed   m/s above which a move is a teleport (15)
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fl {
class AudioSource;
class CharacterController;
template <class T> class Describe;
} // namespace fl

namespace game {

class Footsteps : public fl::Behaviour {
public:
    fl::AudioClipRef clip;
    float minSpeed = 0.5f;
    float walkStride = 0.7f;
    float runStride = 1.2f;
    float runSpeed = 3.0f;
    float maxSpeed = 15.0f;

    void start() override;
    void update() override;

    int steps() const { return steps_; }

    static void describe(fl::Describe<Footsteps>& d);

private:
    float strideAt(float speed) const;

    fl::Ref<fl::CharacterController> controller_; // the body's, found once; none on a soldier
    fl::Ref<fl::AudioSource> source_;
    fl::Vec3 last_{0, 0, 0};
    float covered_ = 0.0f; // metres since the last footfall
    int steps_ = 0;
};

} // namespace game
