#pragma once
// The transient hit sound: on its first frame it plays one of its clips,
// chosen at random, once, at a pitch that follows the global time scale
// (never below 0.5) so the sound slows with slow motion, and keeps the
// pitch following it every frame after.
//
// Fields: audiosource (found on the first frame), Sounds (the clips).
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace fl {
class AudioSource;
template <class T> class Describe;
} // namespace fl

namespace game {

class AS_SoundOnHit : public fl::Behaviour {
public:
    fl::Ref<fl::AudioSource> audiosource;
    std::vector<fl::AudioClipRef> Sounds;

    void start() override;
    void update() override;

    static void describe(fl::Describe<AS_SoundOnHit>& d);
};

} // namespace game
