#include "AudioFixture.h"

#include "platform/audio/OpenALDevice.h"

#include <cstdlib>
#include <limits>

namespace fl::test {
namespace {

// OpenAL's own null output makes the real device path run on machines
// without sound hardware.
class OpenAL : public AudioFixture {
protected:
    // The variable goes in before the base SetUp and comes out after the base TearDown, so it
    // covers everything the base fixture does.
    void SetUp() override {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        AudioFixture::SetUp();
    }
    void TearDown() override {
        AudioFixture::TearDown();
        ::unsetenv("ALSOFT_DRIVERS");
    }
};

TEST_F(OpenAL, VoicesStartUpdateAndStopOnARealDevice) {
    std::string error;
    auto device = openOpenALDevice(error);
    if (!device) GTEST_SKIP() << "OpenAL could not open its null output: " << error;
    EXPECT_STREQ(device->name(), "openal");
    const AudioClipRef clip = tone("probe", 0.5);
    VoiceParams p;
    p.spatial = true;
    p.position = {3, 0, 4};
    const VoiceId a = device->start(clip, p, 0.1);
    const VoiceId b = device->start(clip, p, 0.0);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    // Pause and zero pitch go in together, so the update must cope with a pitch that could not
    // advance playback.
    p.paused = true;
    p.pitch = 0.0f;
    device->update(a, p);
    device->setListener(ListenerPose{});
    device->stop(a);
    device->stop(a); // twice is harmless
    device->stop(b);
}

TEST_F(OpenAL, ACallTheDeviceRefusedDoesNotCostTheNextVoice) {
    std::string error;
    auto device = openOpenALDevice(error);
    if (!device) GTEST_SKIP() << "OpenAL could not open its null output: " << error;
    const AudioClipRef clip = tone("probe", 0.5);
    const VoiceId a = device->start(clip, VoiceParams{}, 0.0);
    // A pitch OpenAL refuses leaves its error behind.
    VoiceParams refused;
    refused.pitch = std::numeric_limits<float>::quiet_NaN();
    device->update(a, refused);
    device->start(clip, VoiceParams{}, 0.0);
    EXPECT_EQ(device->voiceCount(), 2u) << "the second voice plays";
}

TEST(AudioForRun, HeadlessUsesTheNullDeviceAndAMissingOutputFallsBackWithOneWarning) {
    std::vector<std::string> warnings;
    const int sink = log::addSink([&](LogLevel l, std::string_view m) {
        if (l >= LogLevel::Warning) warnings.emplace_back(m);
    });
    log::setConsoleEnabled(false);
    // Counts calls of the factory: still 0 after the headless run, 1 after the windowed one.
    int tries = 0;
    auto noDevice = [&](std::string& error) -> std::unique_ptr<AudioDevice> {
        ++tries;
        error = "no audio output device could be opened";
        return nullptr;
    };
    EXPECT_STREQ(AudioSystem::forRun(true, noDevice)->device()->name(), "null");
    EXPECT_EQ(tries, 0) << "headless runs do not try a device";
    EXPECT_TRUE(warnings.empty());
    auto windowed = AudioSystem::forRun(false, noDevice);
    EXPECT_EQ(tries, 1);
    EXPECT_STREQ(windowed->device()->name(), "null");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("without sound"), std::string::npos) << warnings[0];
    log::removeSink(sink);
    log::setConsoleEnabled(true);
}

} // namespace
} // namespace fl::test
