/*
 * Plays one random clip at a pitch tied to the global time scale. The source found in start is
 * kept for update, which refreshes the pitch while the sound runs.
 */
#include "game/weapons/AS_SoundOnHit.h"

#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace game {
namespace {
// Floor for the pitch: a time scale of 0.2 gives 0.5, while 0.8 passes through unchanged.
constexpr float kLowestPitch = 0.5f;
float slowMotionPitch() { return std::max(fl::Time::timeScale(), kLowestPitch); }
} // namespace

void AS_SoundOnHit::describe(fl::Describe<AS_SoundOnHit>& d) {
    d.field("audiosource", &AS_SoundOnHit::audiosource).field("Sounds", &AS_SoundOnHit::Sounds);
}

void AS_SoundOnHit::start() {
    audiosource.reset(getComponent<fl::AudioSource>());
    fl::AudioSource* source = audiosource.get();
    if (!source || Sounds.empty()) return;
    source->pitch = slowMotionPitch();
    // The pick indexes Sounds directly, so the upper bound must be exclusive: three clips give 0,
    // 1 or 2.
    const int pick = fl::Random::Range(0, static_cast<int>(Sounds.size()));
    source->playOneShot(Sounds[static_cast<std::size_t>(pick)]);
}

void AS_SoundOnHit::update() {
    if (fl::AudioSource* source = audiosource.get()) source->pitch = slowMotionPitch();
}

} // namespace game
