#pragma once
// The tune a scene wants from the music holder: the menus a march, the
// missions the battlefield. On the scene's first frame the holder that
// survived the last scene change is given this clip when it plays another
// one (a tune already playing goes on, so going from menu to menu does not
// start it over), and this volume when one is set (negative keeps the
// holder's own, which the mission controller lowers in the missions).
//
// Level designer fields:
//   clip    the tune (a sound name)
//   volume  0..1, or -1 to leave the holder's volume alone
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class SceneMusic : public fl::Behaviour {
public:
    fl::AudioClipRef clip;
    float volume = -1.0f;

    void start() override;

    static void describe(fl::Describe<SceneMusic>& d);
};

} // namespace game
