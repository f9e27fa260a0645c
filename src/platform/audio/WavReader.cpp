/*
 * Decodes a whole WAVE file held in memory into 16-bit samples. readFile loads the bytes and calls
 * decode, which walks the chunks, remembers the format and the data, and converts after the walk,
 * so the two may come in either order. The byte helpers check no bounds, so decode tests the size
 * before it calls them. A failure gives null and a reason in error.
 */
#include "platform/audio/WavReader.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace fl {
namespace {

// Lowest byte first: 0x44 0xAC 0 0 gives 44100.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool tagIs(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i)
        if (b[at + static_cast<std::size_t>(i)] != static_cast<std::uint8_t>(tag[i])) return false;
    return true;
}

} // namespace

AudioClipRef WavReader::decode(const std::string& name, std::span<const std::uint8_t> b, std::string& error) {
    if (b.size() < 12 || !tagIs(b, 0, "RIFF") || !tagIs(b, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    // Chunks are word aligned; unknown ones (LIST, fact, ...) are skipped.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = u32(b, at + 4);
        const std::size_t body = at + 8;
        // Compared with the bytes left, since adding a huge size to body could overflow where
        // size_t has 32 bits.
        if (size > b.size() - body) {
            error = "chunk runs past the end of the file";
            return nullptr;
        }
        if (tagIs(b, at, "fmt ")) {
            // The fields read below reach to byte 15 of the chunk body.
            if (size < 16) { error = "format chunk too short"; return nullptr; }
            const std::uint16_t format = u16(b, body);
            if (format != 1) { error = "only uncompressed PCM is supported (format " + std::to_string(format) + ")"; return nullptr; }
            channels = u16(b, body + 2);
            rate = static_cast<int>(u32(b, body + 4));
            bits = u16(b, body + 14);
            haveFormat = true;
        } else if (tagIs(b, at, "data")) {
            data = b.subspan(body, size);
            haveData = true;
        }
        // An odd size is followed by one padding byte: a 5-byte chunk with its body at 44 leads on
        // to 50.
        at = body + size + (size & 1u);
    }
    if (!haveFormat) { error = "no format chunk"; return nullptr; }
    if (!haveData) { error = "no data chunk"; return nullptr; }
    if (channels < 1 || channels > 2) { error = std::to_string(channels) + " channels (1 or 2 are supported)"; return nullptr; }
    if (bits != 8 && bits != 16) { error = std::to_string(bits) + "-bit samples (8 or 16 are supported)"; return nullptr; }
    // A rate too large for int turns negative in the cast and is refused here as well.
    if (rate < 1000 || rate > 192000) { error = "sample rate " + std::to_string(rate) + " Hz out of range"; return nullptr; }

    std::vector<std::int16_t> samples;
    if (bits == 16) {
        samples.resize(data.size() / 2);
        // The cast brings back the sign: 0xFFFF becomes -1.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(u16(data, i * 2));
    } else {
        // 8-bit PCM is unsigned around 128.
        samples.resize(data.size());
        // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((int(data[i]) - 128) * 256);
    }
    // Drops an incomplete last frame: 7 stereo samples become 6.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    return std::make_shared<const AudioClip>(name, rate, channels, std::move(samples));
}

AudioClipRef WavReader::readFile(const std::string& name, const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the file";
        return nullptr;
    }
    // The extra brackets keep this from being read as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    AudioClipRef clip = decode(name, bytes, error);
    if (!clip) error = path + ": " + error;
    return clip;
}

} // namespace fl
