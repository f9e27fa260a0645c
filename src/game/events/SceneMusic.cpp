/*
 * Hands the scene's clip and volume to the audio source on the shared music holder, and does
 * nothing when there is no holder or source.
 */
#include "game/events/SceneMusic.h"

#include "game/events/BgSoundController.h"
#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

namespace game {

void SceneMusic::describe(fl::Describe<SceneMusic>& d) {
    d.field("clip", &SceneMusic::clip).field("volume", &SceneMusic::volume);
}

void SceneMusic::start() {
    BgSoundController* holder = BgSoundController::Instance();
    fl::AudioSource* source = holder ? holder->getComponent<fl::AudioSource>() : nullptr;
    if (!source) return;
    if (volume >= 0.0f) source->volume = volume;
    // The volume is set before this return, so it applies even when the tune carries on.
    if (!clip || (source->clip == clip && source->isPlaying())) return;
    source->clip = clip;
    source->play();
}

} // namespace game
