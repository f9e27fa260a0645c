#pragma once
// The ears of the player, put on the active camera. When several are live
// the one enabled last is heard (a cut-scene camera takes over from the
// player's and hands back when switched off).
//
// Level designers set:
//   volume   master volume 0..1, default 1
#include "platform/core/Behaviour.h"
#include "platform/reflect/Registry.h"

namespace fl {

class AudioSystem;

class AudioListener final : public Behaviour {
public:
    static void describe(Describe<AudioListener>& d);

    float volume = 1.0f;

    void onEnable() override;
    void onDisable() override;

private:
    AudioSystem* system_ = nullptr;
};

} // namespace fl
