// Downloaded images are read by the cross-promotion: whatever a server sends,
// the decoder gives an image or one reason, never a crash or a huge picture.
#include "platform/render/PngWriter.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fl::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes png(int width, int height) {
    const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
    const std::string path = tempDir() + "/decode.png";
    std::string error;
    EXPECT_TRUE(writePng(path, width, height, rgba, error)) << error;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(TextureDecode, ReadsAPngWithinTheSizeItIsAllowed) {
    std::string error;
    const auto image = Texture::decode(png(24, 16), error, 64);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width(), 24);
    EXPECT_EQ(image->height(), 16);
    EXPECT_EQ(image->pixels()[0], 200);
}

TEST(TextureDecode, RefusesWhatIsNotASmallEnoughPngOrJpeg) {
    Bytes truncated = png(8, 8);
    truncated.resize(truncated.size() / 2);
    // A grey map of 44 bytes whose header asks for 16-bit pixels: the image
    // library read far past its end and crashed the game (kept as a fuzz seed
    // too, tests/fuzz/corpus/icon_image/short_16bit_grey_map.pgm).
    const Bytes shortGreyMap = {
        0x50, 0x35, 0x36, 0x35, 0x35, 0x0c, 0x36, 0x35, 0x35, 0x0c, 0x35, 0x35, 0x35, 0x35, 0x16,
        0x35, 0x35, 0x0c, 0x35, 0x35, 0x35, 0x35, 0x27, 0x35, 0x35, 0x35, 0x01, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x35, 0x16, 0x35, 0x35, 0x0c, 0x35, 0x35, 0x35, 0x35, 0x27};
    // A 16 x 16 PNG of 47 bytes whose one data chunk says it holds 2 GiB:
    // the image library sized its buffer from that before reading (the fuzz
    // seed tests/fuzz/corpus/icon_image/idat_claims_2gib.png).
    const Bytes hugeChunk = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0xf3, 0xff,
        0x61, 0x7f, 0xff, 0xff, 0x00, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x62, 0xa4, 0x91, 0x2b};
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"nothing", {}, "no image data"},
        {"a short 16-bit grey map", shortGreyMap, "not a PNG or JPEG"},
        {"a grey map", bytesOf("P5 2 2 255\n\x01\x02\x03\x04"), "not a PNG or JPEG"},
        {"a GIF", bytesOf("GIF89a\x01\x00\x01\x00"), "not a PNG or JPEG"},
        {"a bitmap", bytesOf("BM\x3a\x00\x00\x00"), "not a PNG or JPEG"},
        {"text", bytesOf("<html>not found</html>"), "not a PNG or JPEG"},
        {"half a PNG", truncated, ""},
        {"a PNG too wide", png(80, 8), "80 x 8 pixels, above 64"},
        {"a PNG chunk claiming 2 GiB", hugeChunk, "states 2147483392 bytes, more than the image holds"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Texture::decode(c.bytes, error, 64)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

} // namespace
} // namespace fl::test
