#pragma once
// A sound held in memory as signed 16-bit samples (interleaved when it has
// two channels). Clips are shared and never change once made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fl {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // The name the game uses for it ("shot"), as written in scene files.
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds at pitch 1.
    double length() const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace fl
