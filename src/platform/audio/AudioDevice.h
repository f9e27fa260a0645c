#pragma once
// Where voices are heard. The audio system keeps the state of every source
// (playing, time, pitch, position) itself and tells the device what to do;
// a device only makes sound of it. OpenALDevice plays through OpenAL, the
// null device keeps what it was told and plays nothing.
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

#include <cstddef>
#include <cstdint>

namespace fl {

using VoiceId = std::uint32_t;

// What a voice sounds like right now. Positions in world units, +Z forward.
struct VoiceParams {
    float gain = 1.0f;    // 0..1 (source volume times the one-shot scale)
    float pitch = 1.0f;   // playback rate; 0 holds the voice where it is
    bool loop = false;
    bool spatial = false; // false: heard at the listener, no fall-off
    Vec3 position{0, 0, 0};
    float minDistance = 1.0f;   // full volume inside this distance
    float maxDistance = 500.0f; // no further fall-off beyond it
    bool paused = false;
};

struct ListenerPose {
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
    float gain = 1.0f;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    // Starts `clip` `offset` seconds in; returns a voice id, never 0.
    virtual VoiceId start(const AudioClipRef& clip, const VoiceParams& params, double offset) = 0;
    virtual void update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setListener(const ListenerPose& pose) = 0;
    // Voices the device is playing or holding.
    virtual std::size_t voiceCount() const = 0;
};

} // namespace fl
