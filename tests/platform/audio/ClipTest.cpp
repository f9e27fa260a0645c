/*
 * Checks the path from a sound's name to its samples: WavReader turns bytes into a clip or gives a
 * reason for refusing, and ClipLibrary turns names into paths inside the sounds folder and keeps
 * the clips it has read. The decoding tests build their WAV data in memory with wav(), while the
 * later ones also read the sounds in the source tree. Failures come back as an empty result with
 * the reason in the error string.
 */
#include "support/EngineFixture.h"

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/WavReader.h"

#include <cstring>
#include <filesystem>

namespace fl::test {
namespace {

// A RIFF/WAVE header for `dataBytes` of PCM with the given layout.
std::vector<std::uint8_t> wav(int format, int channels, int rate, int bits, std::vector<std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    // 44 bytes of header: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data chunk's
    // tag and size.
    out.reserve(44 + data.size());
    // WAV numbers are little-endian, so the lowest byte goes first.
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto put16 = [&](std::uint16_t v) { out.push_back(static_cast<std::uint8_t>(v)); out.push_back(static_cast<std::uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i])); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 bytes of header plus the
    // data.
    put32(static_cast<std::uint32_t>(36 + data.size()));
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(static_cast<std::uint16_t>(format));
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
    put32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(static_cast<std::uint16_t>(channels * bits / 8));
    put16(static_cast<std::uint16_t>(bits));
    tag("data");
    put32(static_cast<std::uint32_t>(data.size()));
    for (std::uint8_t b : data) out.push_back(b);
    return out;
}

TEST(WavReader, DecodesSixteenAndEightBitPcm) {
    std::string error;
    // Eight bytes at four per stereo frame make two frames. The pair 00 80 reads as 0x8000, the
    // lowest sample, and ff 7f as 0x7fff, the highest.
    auto c16 = WavReader::decode("a", wav(1, 2, 8000, 16, {0x00, 0x80, 0xff, 0x7f, 0x01, 0x00, 0x02, 0x00}), error);
    ASSERT_TRUE(c16) << error;
    EXPECT_EQ(c16->channels(), 2);
    EXPECT_EQ(c16->frames(), 2u);
    EXPECT_EQ(c16->samples()[0], -32768);
    EXPECT_EQ(c16->samples()[1], 32767);
    EXPECT_DOUBLE_EQ(c16->length(), 2.0 / 8000);
    // 8-bit WAV samples are unsigned with silence at 128, so decoding takes off 128 and multiplies
    // by 256: 255 becomes 127 x 256.
    auto c8 = WavReader::decode("b", wav(1, 1, 8000, 8, {128, 255, 0}), error);
    ASSERT_TRUE(c8) << error;
    EXPECT_EQ(c8->samples(), (std::vector<std::int16_t>{0, 127 * 256, -128 * 256}));
}

TEST(WavReader, RefusesWhatItCannotPlayWithAReason) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    std::vector<std::uint8_t> truncated = wav(1, 1, 8000, 16, {1, 2, 3, 4});
    // The data chunk still announces four bytes, but only two are left.
    truncated.resize(truncated.size() - 2);
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    // Each case but the plain text has a well-formed header, so the refusal must come from the one
    // property named: format 2 is not PCM (1), and so on.
    for (const Case& c : {Case{"text", text, "not a RIFF/WAVE file"},
                          Case{"compressed", wav(2, 1, 8000, 4, {1, 2}), "only uncompressed PCM"},
                          Case{"24-bit", wav(1, 1, 8000, 24, {1, 2, 3}), "24-bit samples"},
                          Case{"six channels", wav(1, 6, 8000, 16, {}), "6 channels"},
                          Case{"truncated", truncated, "past the end"}}) {
        std::string error;
        EXPECT_FALSE(WavReader::decode("x", c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(WavReader, ReadsEveryShippedSound) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(FRONTLINE_SOURCE_DIR) + "/assets/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        ++count;
        std::string error;
        auto clip = WavReader::readFile(entry.path().stem().string(), entry.path().string(), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), 1) << entry.path();
        EXPECT_EQ(clip->sampleRate(), 22050) << entry.path();
        EXPECT_GT(clip->length(), 0.03) << entry.path();
        // The menus' march is the one longer piece; everything else is short.
        const double longest = entry.path().stem() == "menu_music" ? 10.0 : 4.0;
        EXPECT_LT(clip->length(), longest) << entry.path() << " is meant to be short";
    }
    // Without a minimum count, a folder with no sounds in it would pass, as the loop would check
    // nothing.
    EXPECT_GE(count, 12) << "the missions' sounds are generated into assets/sounds";
}

class SoundNames : public EngineFixture {};

TEST_F(SoundNames, NamesResolveInsideTheSoundsFolderOnly) {
    struct Case {
        const char* name;
        const char* path;   // "" when refused
        const char* reason;
    };
    // A bare name and one with folder and extension lead to the same path. Names that climb out of
    // the folder or start at the root are refused, with an empty path as the result.
    for (const Case& c : {Case{"shot", "assets/sounds/shot.wav", ""}, Case{"sounds/shot.wav", "assets/sounds/shot.wav", ""},
                          Case{"../secret.wav", "", "inside the assets"}, Case{"/etc/passwd", "", "inside the assets"},
                          Case{"a b", "", "only letters"}, Case{"sounds/readme.txt", "", "not a .wav"},
                          Case{"", "", "empty"}}) {
        std::string error;
        EXPECT_EQ(ClipLibrary::relativePath(c.name, error), c.path) << c.name;
        if (*c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST_F(SoundNames, ClipsAreReadOnceAndShared) {
    std::string error;
    auto a = ClipLibrary::global().get("shot", error);
    ASSERT_TRUE(a) << error;
    // Compares pointers: the second call must hand back the same clip object, not an equal copy.
    EXPECT_EQ(ClipLibrary::global().get("shot", error), a);
    EXPECT_EQ(a->name(), "shot");
    EXPECT_FALSE(ClipLibrary::global().get("no_such_sound", error));
    EXPECT_NE(error.find("no_such_sound.wav: cannot read"), std::string::npos) << error;
}

} // namespace
} // namespace fl::test
