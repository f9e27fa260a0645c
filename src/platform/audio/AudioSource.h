#pragma once
// A sound emitter on an object.
//
// Level designers set:
//   clip         sound name ("shot", see ClipLibrary) or null
//   volume       0..1, default 1
//   pitch        playback rate, default 1 (0 holds the sound; the game sets
//                it from the time scale for slow motion)
//   loop         start again at the end, default false
//   playOnAwake  play whenever the source becomes active and enabled, default true
//   spatial      true: heard from the object's position with distance fall-off;
//                false (default): heard at the listener (music, interface)
//   minDistance  world units of full volume (spatial), default 1
//   maxDistance  world units beyond which it gets no quieter (spatial), default 500
//   ignorePause  keeps playing through the global audio pause (menu clicks), default false
//   group        the volume group it is mixed in: "music", or "effects" (the
//                default, and what any other name reads as); see AudioSystem
//
// Playback runs in real time at `pitch`: the time scale does not slow a
// sound, the game's own pitch does. A delayed play counts game time, so it
// stands still while the game is paused. Every request is written to the
// trace as an `audio` record {object, clip, op}.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Behaviour.h"
#include "platform/reflect/Registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fl {

class AudioSystem;

class AudioSource final : public Behaviour {
public:
    static void describe(Describe<AudioSource>& d);

    AudioClipRef clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool spatial = false;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool ignorePause = false;
    std::string group = "effects";

    // Starts `clip` from the beginning; playing again rewinds. Cancels a
    // pending delayed play and this source's own pause.
    void play();
    // Plays `clip` after `delay` seconds of game time (replacing an earlier
    // delayed play); a play or stop in between cancels it.
    void playDelayed(float delay);
    // Plays `sound` once on top of whatever this source plays, at
    // volume × `volumeScale`; several may overlap.
    void playOneShot(const AudioClipRef& sound, float volumeScale = 1.0f);
    // playOneShot of the source's own clip (for controls and scripts).
    void playOnce();
    // Stops the clip, every one-shot and a pending delayed play.
    void stop();
    // Holds the clip where it is; unPause goes on from there.
    void pause();
    void unPause();

    // True while the clip or a one-shot is sounding or held by a pause
    // (the global one or this source's own).
    bool isPlaying() const;
    bool isPaused() const { return pausedSelf_; }
    bool hasPendingPlay() const { return delayLeft_ >= 0.0; }
    // Seconds into the clip, at the clip's own rate.
    double time() const;
    void setTime(double seconds);
    std::size_t oneShotCount() const { return oneShots_.size(); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    struct Voice {
        AudioClipRef clip;
        double time = 0;
        float volumeScale = 1.0f;
        VoiceId id = 0;
        std::uint64_t startFrame = 0;
        bool oneShot = false;
    };

    // Advances voices and the delayed play; called by the audio system once
    // a frame while the source is busy (a voice or a delayed play).
    void tick(float realDt, float gameDt, bool globalPaused, bool silenced, std::uint64_t frame);
    bool busy() const { return isPlaying() || hasPendingPlay(); }
    VoiceParams paramsOf(const Voice& v, bool held) const;
    Voice startVoice(const AudioClipRef& c, float volumeScale, bool oneShot, double offset);
    void endVoice(Voice& v);
    void record(const char* op, const AudioClipRef& c, float delay = -1.0f) const;
    bool held() const;

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
    double delayLeft_ = -1.0;   // game seconds until a delayed play; < 0: none
    std::uint64_t delayFrame_ = 0;
    bool pausedSelf_ = false;
    AudioSystem* system_ = nullptr;
};

} // namespace fl
