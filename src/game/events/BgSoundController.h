#pragma once
// Holds the background music across scene loads. The first holder to wake
// keeps its object alive for the rest of the run; a copy brought in by a
// later scene (the menu loaded again) removes its whole object in the frame
// it wakes, so exactly one holder, and one tune, plays.
//
// The looping AudioSource with the music sits on the same object, set up
// in the scene.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class BgSoundController : public fl::Behaviour {
public:
    void awake() override;

    // The live holder, or null before the first wakes.
    static BgSoundController* Instance() { return instance.get(); }

    static void describe(fl::Describe<BgSoundController>& d);

private:
    inline static fl::Ref<BgSoundController> instance;
};

} // namespace game
