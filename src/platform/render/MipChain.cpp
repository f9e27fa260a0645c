/*
 * Shrinks a picture to half its size by averaging blocks of two by two pixels. For sRGB pictures,
 * toLight turns each colour byte into linear light, the mean is taken there, and toSrgb turns it
 * back into a byte. Both tables are filled on first use and then only read.
 */
#include "platform/render/MipChain.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fl {

namespace {

// sRGB to light and back, by table: a level of a 512-pixel texture is a
// quarter of a million lookups.
constexpr int kLightSteps = 4096;

const std::array<float, 256>& toLight() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = static_cast<float>(i) / 255.0f;
            t[static_cast<std::size_t>(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}

// Has kLightSteps + 1 entries so that full light, 1.0, has an index of its own, 4096.
const std::array<std::uint8_t, kLightSteps + 1>& toSrgb() {
    static const std::array<std::uint8_t, kLightSteps + 1> table = [] {
        std::array<std::uint8_t, kLightSteps + 1> t{};
        for (int i = 0; i <= kLightSteps; ++i) {
            const float l = static_cast<float>(i) / kLightSteps;
            const float c = l <= 0.0031308f ? l * 12.92f : 1.055f * std::pow(l, 1.0f / 2.4f) - 0.055f;
            t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
        }
        return t;
    }();
    return table;
}

} // namespace

MipLevel halve(const std::uint8_t* pixels, int width, int height, int channels, bool srgb) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * channels);
    const auto& light = toLight();
    const auto& encode = toSrgb();
    const auto at = [&](int x, int y, int c) {
        // Matters when a side is one pixel long: the second sample would fall outside, so the only
        // row or column is counted twice. With an odd side above one, the last row or column is
        // left out.
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return pixels[(static_cast<std::size_t>(y) * width + x) * channels + c];
    };
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < channels; ++c) {
                const std::uint8_t a = at(2 * x, 2 * y, c), b = at(2 * x + 1, 2 * y, c);
                const std::uint8_t d = at(2 * x, 2 * y + 1, c), e = at(2 * x + 1, 2 * y + 1, c);
                std::uint8_t v;
                if (srgb && c < 3) {
                    const float mean = (light[a] + light[b] + light[d] + light[e]) * 0.25f;
                    // Two black and two white pixels average to light 0.5, entry 2048, which
                    // encodes to 188; averaging the bytes would give a darker 128.
                    v = encode[static_cast<std::size_t>(std::lround(mean * kLightSteps))];
                } else {
                    // Adding 2 before dividing by 4 rounds to the nearest value instead of down.
                    v = static_cast<std::uint8_t>((a + b + d + e + 2) / 4);
                }
                out.pixels[(static_cast<std::size_t>(y) * out.width + x) * channels + c] = v;
            }
    return out;
}

} // namespace fl
