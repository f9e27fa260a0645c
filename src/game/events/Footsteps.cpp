#include "game/events/Footsteps.h"

#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <iterator>

namespace game {
namespace {
// No two steps in a row quite alike. A fixed round of pitches rather than
// the game's random source, so that steps heard change nothing else a seed
// decides.
constexpr float kPitches[] = {1.0f, 0.94f, 1.05f, 0.97f, 1.07f, 0.95f, 1.02f};

fl::Vec3 acrossTheGround(fl::Vec3 v) { return {v.x, 0.0f, v.z}; }
} // namespace

void Footsteps::describe(fl::Describe<Footsteps>& d) {
    d.field("clip", &Footsteps::clip)
     .field("minSpeed", &Footsteps::minSpeed)
     .field("walkStride", &Footsteps::walkStride)
     .field("runStride", &Footsteps::runStride)
     .field("runSpeed", &Footsteps::runSpeed)
     .field("maxSpeed", &Footsteps::maxSpeed)
     .field("steps", &Footsteps::steps_);
}

void Footsteps::start() {
    last_ = acrossTheGround(transform().position());
    controller_.reset(getComponentInParent<fl::CharacterController>());
    source_.reset(getComponent<fl::AudioSource>());
}

float Footsteps::strideAt(float speed) const {
    const float span = std::max(runSpeed - minSpeed, 1e-3f);
    const float t = std::clamp((speed - minSpeed) / span, 0.0f, 1.0f);
    return walkStride + (runStride - walkStride) * t;
}

void Footsteps::update() {
    const fl::Vec3 here = acrossTheGround(transform().position());
    const float moved = glm::distance(here, last_);
    last_ = here;
    const float dt = fl::Time::deltaTime();
    if (!(dt > 0.0f)) return;
    const float speed = moved / dt;
    const fl::CharacterController* controller = controller_.get();
    const bool grounded = !controller || controller->isGrounded();
    if (speed < minSpeed || speed > maxSpeed || !grounded) {
        // Standing, in the air or put somewhere else: the next walk starts
        // with a fresh stride.
        covered_ = 0.0f;
        return;
    }
    covered_ += moved;
    const float stride = strideAt(speed);
    if (covered_ < stride) return;
    covered_ -= stride;
    fl::AudioSource* source = source_.get();
    if (!source || !clip) return;
    source->pitch = kPitches[static_cast<std::size_t>(steps_) % std::size(kPitches)];
    source->playOneShot(clip);
    ++steps_;
}

} // namespace game
