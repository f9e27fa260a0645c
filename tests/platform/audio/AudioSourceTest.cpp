/*
 * Plays short test tones on the null audio device and checks three views of the same sound: the
 * source's own state, the voices held by the device and the trace records. Time moves only when a
 * test runs frames of 0.05 s, so playback positions can be worked out exactly. Calls on a source
 * act at once, while group volumes and moved positions are looked at after a further frame. Voices
 * are looked up by number in the order they were started, so the order of the play() calls
 * matters.
 */
#include "AudioFixture.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/Clock.h"

namespace fl::test {
namespace {

using Audio = AudioFixture;

// No frame runs here: the record and the voice must both be there as soon as play() returns.
TEST_F(Audio, PlayWritesATraceRecordAndKeepsTheVoiceOnTheNullDevice) {
    AudioSource& s = source("Rifle");
    s.play();
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_EQ(records_[0]["object"], "Rifle");
    EXPECT_EQ(records_[0]["clip"], "Rifle-tone");
    EXPECT_EQ(records_[0]["op"], "play");
    EXPECT_TRUE(s.isPlaying());
    ASSERT_EQ(device_->voices().size(), 1u);
    EXPECT_EQ(device_->voices().begin()->second.clip, "Rifle-tone");
}

TEST_F(Audio, PlaybackRunsInRealTimeAtThePitchAndEndsAtTheClipsEnd) {
    AudioSource& s = source("Gun");
    s.pitch = 2.0f;
    clock().timeScale = 0.0f; // a frozen game does not slow a sound
    s.play(); // between frames: the next frame counts from here
    // Four frames of 0.05 s at pitch 2 give 4 x 0.05 x 2 = 0.4 s of clip; the six after them bring
    // it to 1.0 s, the clip's whole length, which ends the voice.
    frames(4);
    EXPECT_NEAR(s.time(), 0.4, 1e-6);
    EXPECT_FLOAT_EQ(device_->voices().begin()->second.params.pitch, 2.0f);
    frames(6);
    EXPECT_FALSE(s.isPlaying()) << "one second of clip at pitch 2 is over after half a second";
    EXPECT_TRUE(device_->voices().empty());
}

TEST_F(Audio, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource& s = source("Music", 0.5);
    s.loop = true;
    s.play();
    frames(14); // 0.7 s
    EXPECT_TRUE(s.isPlaying());
    // 0.7 s into a 0.5 s loop is 0.2 s into the second round; time() gives the place in the clip,
    // not the total played.
    EXPECT_NEAR(s.time(), 0.2, 1e-6);
}

TEST_F(Audio, PlayDelayedCountsGameTime) {
    struct Case {
        float timeScale;
        double realSeconds;
        bool started;
    };
    // The delay is one second of game time, so at half speed it takes two real seconds, and with
    // the game frozen it never runs out. The other cases stop 0.05 s either side of the due
    // moment.
    for (const Case c : {Case{1.0f, 0.95, false}, Case{1.0f, 1.05, true}, Case{0.5f, 1.95, false}, Case{0.5f, 2.05, true},
                         Case{0.0f, 5.0, false}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << " after " << c.realSeconds << " s");
        AudioSource& s = source("Siren");
        clock().timeScale = c.timeScale;
        s.playDelayed(1.0f);
        EXPECT_FALSE(s.isPlaying());
        advance(c.realSeconds);
        EXPECT_EQ(s.isPlaying(), c.started);
        EXPECT_EQ(s.hasPendingPlay(), !c.started);
        // The source is stopped and destroyed within the loop, since the next case makes a new one
        // under the same name with another time scale.
        s.stop();
        world().destroy(s.gameObject());
        frame();
    }
}

TEST_F(Audio, DelayedPlayIsRecordedWhenAskedAndWhenItStarts) {
    AudioSource& s = source("Siren");
    s.playDelayed(0.5f);
    advance(0.6);
    ASSERT_EQ(ops(), (std::vector<std::string>{"playDelayed", "play"}));
    EXPECT_EQ(records_[0]["delay"], 0.5);
    // A start can only fall on a frame, so it may come up to one frame of 0.05 s late; the extra
    // 0.001 absorbs rounding.
    EXPECT_NEAR(records_[1]["time"].get<double>(), 0.5, 0.051) << "started half a second of game time later";
}

// Music and a click that ignores the game's pause, both 0.2 s in.
class MusicAndClick : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        music_ = &source("Music", 10.0);
        click_ = &source("Click", 10.0);
        click_->ignorePause = true;
        // Music is started first and so becomes voice 1, the click voice 2; the tests below look
        // them up by these numbers.
        music_->play();
        click_->play();
        frames(4);
    }
    AudioSource* music_ = nullptr;
    AudioSource* click_ = nullptr;
};

TEST_F(MusicAndClick, GlobalPauseHoldsSourcesWhereTheyWereAndResumesFromThere) {
    AudioSource& music = *music_;
    AudioSource& click = *click_;
    AudioSystem::setGlobalPause(true);
    // Ten frames are 0.5 s: the click goes from 0.2 to 0.7 s while the music stays at 0.2 s, then
    // gains 0.1 s in the two frames after the pause ends.
    frames(10);
    EXPECT_NEAR(music.time(), 0.2, 1e-6) << "held while paused";
    EXPECT_TRUE(music.isPlaying()) << "a paused sound is still playing, only held";
    EXPECT_TRUE(device_->voices().at(1).params.paused);
    EXPECT_NEAR(click.time(), 0.7, 1e-6) << "a source that ignores the pause goes on";
    AudioSystem::setGlobalPause(false);
    frames(2);
    EXPECT_NEAR(music.time(), 0.3, 1e-6);
    EXPECT_FALSE(device_->voices().at(1).params.paused);
    // Pausing and resuming everything leaves one record each, not one for each source.
    EXPECT_EQ(ops(), (std::vector<std::string>{"play", "play", "pauseAll", "resumeAll"}));
}

// The held clock and the game's pause are separate: releasing the hold must not lift the pause. So
// at the end the click, which ignores the pause, moves on from 0.2 to 0.3 s, while the music stays
// at 0.2 s.
TEST_F(MusicAndClick, AHeldClockSilencesEverySourceAndLeavesTheGamesPauseAsItWas) {
    AudioSource& music = *music_;
    AudioSource& click = *click_;
    AudioSystem::setGlobalPause(true); // the game's pause panel
    engine().clock().held = true;      // something covers the game
    frames(10);
    EXPECT_NEAR(click.time(), 0.2, 1e-6) << "held too, though it ignores the game's pause";
    EXPECT_TRUE(device_->voices().at(2).params.paused);
    AudioSource& late = source("Late", 10.0);
    late.play(); // started under the cover: held from its first frame
    frames(3);
    EXPECT_NEAR(late.time(), 0.0, 1e-6);
    engine().clock().held = false;
    frames(2);
    EXPECT_TRUE(AudioSystem::globalPause()) << "the game's own pause is kept";
    EXPECT_NEAR(music.time(), 0.2, 1e-6);
    EXPECT_NEAR(click.time(), 0.3, 1e-6);
    // Holding is recorded as holdAll and releaseAll, apart from the game's pauseAll; there is no
    // resumeAll because the pause is still on.
    EXPECT_EQ(ops(), (std::vector<std::string>{"play", "play", "pauseAll", "holdAll", "play", "releaseAll"}));
}

TEST_F(Audio, OwnPauseAndUnpauseGoOnFromTheSamePlace) {
    AudioSource& s = source("Engine", 5.0);
    s.play();
    frames(2);
    s.pause();
    frames(5);
    // Two frames before the pause give 0.1 s, the five paused ones add nothing, and two more after
    // it give 0.2 s.
    EXPECT_NEAR(s.time(), 0.1, 1e-6);
    s.unPause();
    frames(2);
    EXPECT_NEAR(s.time(), 0.2, 1e-6);
}

TEST_F(Audio, OneShotsOverlapAndStopEndsEverything) {
    AudioSource& s = source("Gun");
    const AudioClipRef bang = tone("bang", 0.3);
    s.play();
    s.playOneShot(bang);
    s.playOneShot(bang, 0.5f);
    EXPECT_EQ(s.oneShotCount(), 2u);
    EXPECT_EQ(device_->voices().size(), 3u);
    // Voices are ordered by number, so the last one is the latest shot, the one played at half
    // volume.
    EXPECT_FLOAT_EQ(device_->voices().rbegin()->second.params.gain, 0.5f);
    frame();
    frames(7); // 0.35 s: the shots are over, the clip is not
    EXPECT_EQ(s.oneShotCount(), 0u);
    EXPECT_TRUE(s.isPlaying());
    // A delayed start is put in place first, so that stop() has to cancel a pending play as well
    // as the running clip.
    s.playDelayed(1.0f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(s.hasPendingPlay());
    EXPECT_TRUE(device_->voices().empty());
    EXPECT_EQ(ops().back(), "stop");
}

TEST_F(Audio, PlayOnAwakePlaysOnEveryEnableAndDisablingSilences) {
    AudioSource& s = source("Ambience", 10.0, true);
    // The source plays without a play() call: the fixture sets playOnAwake before the object joins
    // the world.
    EXPECT_TRUE(s.isPlaying());
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(device_->voices().empty());
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    // Disabling is traced as a stop, and enabling again as a fresh play.
    EXPECT_EQ(ops(), (std::vector<std::string>{"play", "stop", "play"}));
}

TEST_F(Audio, InactiveSourceRefusesToPlayWithAWarning) {
    AudioSource& s = source("Off");
    s.gameObject().setActive(false);
    s.play();
    EXPECT_FALSE(s.isPlaying());
    // A refused play leaves no audio record, only the one warning in the log.
    EXPECT_TRUE(records_.empty());
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_NE(logged()[0].find("Off: cannot play"), std::string::npos);
}

TEST_F(Audio, SpatialSourceAndListenerPositionsReachTheDevice) {
    AudioSource& s = source("Tank");
    s.spatial = true;
    s.play();
    auto& ears = world().create("Camera");
    ears.addComponent<AudioListener>().volume = 0.8f;
    ears.transform().setPosition({1, 2, 3});
    // Moved after play(), so the device must be given the new position by the frame, not just the
    // one at the start.
    s.transform().setPosition({10, 0, -4});
    frame();
    const auto& voice = device_->voices().begin()->second;
    EXPECT_TRUE(voice.params.spatial);
    EXPECT_EQ(voice.params.position, Vec3(10, 0, -4));
    EXPECT_EQ(device_->listener().position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(device_->listener().gain, 0.8f);
}

TEST_F(Audio, TheListenerEnabledLastIsHeard) {
    auto& player = world().create("PlayerCamera");
    auto& first = player.addComponent<AudioListener>();
    auto& cut = world().create("CutSceneCamera");
    auto& second = cut.addComponent<AudioListener>();
    EXPECT_EQ(system_->listener(), &second);
    // With the later listener's object switched off, the earlier one, still enabled, takes over at
    // once, without a frame.
    cut.setActive(false);
    EXPECT_EQ(system_->listener(), &first);
}

TEST_F(Audio, EachSourceIsMixedInItsGroupAndAGroupVolumeIsHeardFromTheNextFrame) {
    AudioSource& music = source("Music");
    music.group = "music";
    music.volume = 0.8f;
    AudioSource& shot = source("Shot");
    AudioSource& odd = source("Odd");
    odd.group = "speech"; // not a group: mixed with the effects
    music.play();
    shot.play();
    odd.play();
    // Finds a source's voice by clip name, which works because the fixture names each tone after
    // its source. The -1 returned on failure matches no gain expected below.
    auto gainOf = [this](const AudioSource& s) {
        for (const auto& [id, v] : device_->voices())
            if (v.clip == s.clip->name()) return v.params.gain;
        ADD_FAILURE() << "no voice";
        return -1.0f;
    };
    AudioSystem::setGroupVolume("music", 0.5f);
    AudioSystem::setGroupVolume("effects", 2.0f); // held to 1
    frame();
    // Gain is the source's volume times its group's: 0.8 x 0.5 = 0.4. The shot names no group and
    // follows the effects.
    EXPECT_FLOAT_EQ(gainOf(music), 0.4f);
    EXPECT_FLOAT_EQ(gainOf(shot), 1.0f);
    AudioSystem::setGroupVolume("effects", 0.0f);
    frame();
    EXPECT_FLOAT_EQ(gainOf(shot), 0.0f);
    EXPECT_FLOAT_EQ(gainOf(odd), 0.0f);
    EXPECT_FLOAT_EQ(gainOf(music), 0.4f);
    // Group volumes are set through static calls, not on this test's own system, so they are put
    // back to full for whatever runs next.
    AudioSystem::setGroupVolume("music", 1.0f);
    AudioSystem::setGroupVolume("effects", 1.0f);
}

} // namespace
} // namespace fl::test
