/*
 * Joins the current audio system when enabled and leaves that same system when disabled; with no
 * system, both steps do nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace fl {

void AudioListener::describe(Describe<AudioListener>& d) { d.field("volume", &AudioListener::volume); }

void AudioListener::onEnable() {
    system_ = AudioSystem::current();
    if (system_) system_->add(*this);
}

void AudioListener::onDisable() {
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

} // namespace fl
