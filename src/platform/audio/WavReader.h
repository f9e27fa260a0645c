#pragma once
// Reads RIFF/WAVE files of uncompressed PCM: 8 or 16 bits, one or two
// channels, any sample rate. Other encodings are refused with a reason.
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <span>
#include <string>

namespace fl {

class WavReader {
public:
    // Decodes `bytes`; null with `error` ("not a RIFF/WAVE file", ...) on bad input.
    static AudioClipRef decode(const std::string& name, std::span<const std::uint8_t> bytes, std::string& error);
    static AudioClipRef readFile(const std::string& name, const std::string& path, std::string& error);
};

} // namespace fl
