/*
 * Records voices in a map by id and drops them when they are stopped.
 */
#include "platform/audio/NullAudioDevice.h"

namespace fl {

VoiceId NullAudioDevice::start(const AudioClipRef& clip, const VoiceParams& params, double) {
    // Ids begin at 1, which leaves 0 to mean no voice.
    const VoiceId id = next_++;
    voices_[id] = Voice{clip ? clip->name() : std::string(), params};
    return id;
}

void NullAudioDevice::update(VoiceId voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void NullAudioDevice::stop(VoiceId voice) { voices_.erase(voice); }

} // namespace fl
