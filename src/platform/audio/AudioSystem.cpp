/*
 * Keeps the registry of sources and listeners and drives them once a frame. Sources enter through
 * add, and wake puts a registered one on the shorter list that lateUpdate steps. Each lateUpdate
 * first notes a change in the clock's hold, then sends the listener's pose to the device, then
 * ticks the sounding sources with the pause and hold flags. The static calls reach whichever
 * system the current engine has installed.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenALDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <algorithm>

namespace fl {

// The fallback keeps device_ non-null, which lateUpdate relies on when it calls the device
// unchecked.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {}

AudioSystem::~AudioSystem() {
    // Sources outliving the system (a world cleared after it) must not reach back.
    sources_.forEach([](AudioSource& s) { s.system_ = nullptr; });
}

std::unique_ptr<AudioSystem> AudioSystem::forRun(bool headless, const DeviceOpener& open) {
    if (headless) return std::make_unique<AudioSystem>();
    std::string error;
    auto device = open ? open(error) : openOpenALDevice(error);
    if (!device) log::warning("audio: ", error, "; the game runs without sound");
    return std::make_unique<AudioSystem>(std::move(device));
}

AudioSystem* AudioSystem::current() { return Engine::has() ? Engine::current().subsystem<AudioSystem>() : nullptr; }

void AudioSystem::setGlobalPause(bool paused) {
    if (AudioSystem* s = current()) s->setPaused(paused);
}

bool AudioSystem::globalPause() {
    const AudioSystem* s = current();
    return s && s->paused();
}

void AudioSystem::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    Trace::write("audio", Json{{"op", paused ? "pauseAll" : "resumeAll"}});
}

bool AudioSystem::silenced() const { return Engine::has() && Engine::current().clock().held; }

AudioListener* AudioSystem::listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

void AudioSystem::add(AudioSource& s) { sources_.add(s); }
// Leaving both lists keeps sounding_ a subset of sources_; wake guards the same rule by ignoring
// unregistered sources.
void AudioSystem::remove(AudioSource& s) {
    sources_.remove(s);
    sounding_.remove(s);
}
void AudioSystem::wake(AudioSource& s) {
    if (sources_.contains(s)) sounding_.add(s);
}
// The last listener is the one heard. Adding one again moves it to the end without a duplicate,
// and removing it hands hearing back to the one before.
void AudioSystem::add(AudioListener& l) {
    std::erase(listeners_, &l);
    listeners_.push_back(&l);
}
void AudioSystem::remove(AudioListener& l) { std::erase(listeners_, &l); }

void AudioSystem::setGroupVolume(std::string_view group, float volume) {
    (group == "music" ? musicVolume_ : effectsVolume_) = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSystem::groupVolume(std::string_view group) { return group == "music" ? musicVolume_ : effectsVolume_; }

void AudioSystem::lateUpdate(float dt) {
    const Clock& clock = Engine::current().clock();
    if (clock.held != silenced_) {
        silenced_ = clock.held;
        Trace::write("audio", Json{{"op", silenced_ ? "holdAll" : "releaseAll"}});
    }
    if (AudioListener* l = listener()) {
        const Transform& t = l->transform();
        device_->setListener(ListenerPose{t.position(), t.forward(), t.up(), l->volume});
    }
    // A source that is idle after its tick leaves the list during the pass, so this depends on
    // forEach tolerating removal of the current member.
    sounding_.forEach([&](AudioSource& s) {
        s.tick(clock.unscaledDeltaTime, dt, paused_, silenced_, clock.frameCount);
        if (!s.busy()) sounding_.remove(s);
    });
}

} // namespace fl
