// The smaller levels of a surface texture: colour averaged as light, sizes
// halved down to one pixel whatever the picture's shape.
#include "platform/render/MipChain.h"

#include <gtest/gtest.h>

namespace fl::test {
namespace {

TEST(MipChain, AveragesColourAsLightAndCoverageAsItIs) {
    // Black and white, opaque and clear, in a checker: the mean light is
    // half, which sRGB writes as 188, not 128.
    const std::vector<std::uint8_t> checker = {0, 0, 0, 255, 255, 255, 255, 0, 255, 255, 255, 0, 0, 0, 0, 255};
    const MipLevel half = halve(checker.data(), 2, 2, 4, true);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.pixels, (std::vector<std::uint8_t>{188, 188, 188, 128}));
    // Without sRGB (a one-channel mask) the bytes are averaged as numbers.
    const std::vector<std::uint8_t> mask = {0, 255, 255, 0};
    EXPECT_EQ(halve(mask.data(), 2, 2, 1, false).pixels, (std::vector<std::uint8_t>{128}));
}

TEST(MipChain, OddAndNarrowPicturesShrinkToOnePixel) {
    std::vector<std::uint8_t> pixels(5 * 3, 60);
    MipLevel level{5, 3, pixels};
    std::vector<std::pair<int, int>> sizes;
    while (level.width > 1 || level.height > 1) {
        level = halve(level.pixels.data(), level.width, level.height, 1, false);
        sizes.emplace_back(level.width, level.height);
    }
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{2, 1}, {1, 1}}));
    EXPECT_EQ(level.pixels, (std::vector<std::uint8_t>{60})) << "an even picture keeps its value";
}

} // namespace
} // namespace fl::test
