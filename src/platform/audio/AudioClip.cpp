/*
 * Builds a clip, holding the rate to at least 1 and the channels to 1 or 2, so length() and
 * frames() cannot divide by zero.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>

namespace fl {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), channels_(std::clamp(channels, 1, 2)),
      samples_(std::move(samples)) {}

double AudioClip::length() const { return static_cast<double>(frames()) / sampleRate_; }

} // namespace fl
