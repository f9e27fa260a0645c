#pragma once
// The device of headless runs and of machines where no output opens: it
// plays nothing but keeps every voice it was told about, so tests can see
// what would be heard.
#include "platform/audio/AudioDevice.h"

#include <map>
#include <string>

namespace fl {

class NullAudioDevice final : public AudioDevice {
public:
    struct Voice {
        std::string clip;
        VoiceParams params;
    };

    const char* name() const override { return "null"; }
    VoiceId start(const AudioClipRef& clip, const VoiceParams& params, double offset) override;
    void update(VoiceId voice, const VoiceParams& params) override;
    void stop(VoiceId voice) override;
    void setListener(const ListenerPose& pose) override { listener_ = pose; }
    std::size_t voiceCount() const override { return voices_.size(); }

    const std::map<VoiceId, Voice>& voices() const { return voices_; }
    const ListenerPose& listener() const { return listener_; }

private:
    std::map<VoiceId, Voice> voices_;
    ListenerPose listener_;
    VoiceId next_ = 1;
};

} // namespace fl
