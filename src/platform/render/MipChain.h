#pragma once
// The smaller pictures a surface texture is drawn from at a distance,
// made here rather than by the driver: a software renderer compiles a
// drawing program of its own for each kind of picture it shrinks, which
// stalled the first frame of every mission.
#include <cstdint>
#include <vector>

namespace fl {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// A picture of `width` x `height` pixels of `channels` bytes (1 or 4) at
// half the size along each side (at least one pixel): each pixel the mean
// of the two-by-two it covers. With `srgb`, colour is averaged as light
// (decoded from sRGB, then encoded again) and a fourth channel as it is.
MipLevel halve(const std::uint8_t* pixels, int width, int height, int channels, bool srgb);

} // namespace fl
