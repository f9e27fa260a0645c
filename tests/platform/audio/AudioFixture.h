#pragma once
// An engine with the audio module on the null device, a trace observer
// that keeps the `audio` records, and a one-second test tone.
#include "support/EngineFixture.h"

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/NullAudioDevice.h"

#include <cmath>

namespace fl::test {

class AudioFixture : public EngineFixture {
protected:
    void SetUp() override {
        registerAudioLibrary();
        EngineFixture::SetUp();
        auto device = std::make_unique<NullAudioDevice>();
        device_ = device.get();
        auto system = std::make_unique<AudioSystem>(std::move(device));
        system_ = system.get();
        engine().addSubsystem(std::move(system));
        engine().trace().setObserver([this](const Json& r) {
            if (r.value("kind", "") == "audio") records_.push_back(r);
        });
        dt = 0.05; // 20 frames a second keeps the arithmetic readable
    }

    // A clip of exactly `seconds` at 1000 frames a second.
    static AudioClipRef tone(const std::string& name, double seconds) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 1000));
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.3));
        return std::make_shared<const AudioClip>(name, 1000, 1, std::move(samples));
    }

    AudioSource& source(const std::string& name, double clipSeconds = 1.0, bool playOnAwake = false) {
        auto detached = world().makeDetached(name);
        auto& s = detached->addComponent<AudioSource>();
        s.clip = tone(name + "-tone", clipSeconds);
        s.playOnAwake = playOnAwake;
        std::vector<std::unique_ptr<GameObject>> roots;
        roots.push_back(std::move(detached));
        world().adopt(std::move(roots));
        return s;
    }

    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const auto& r : records_) out.push_back(r.value("op", ""));
        return out;
    }

    NullAudioDevice* device_ = nullptr;
    AudioSystem* system_ = nullptr;
    std::vector<Json> records_;
};

} // namespace fl::test
