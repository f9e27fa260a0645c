/*
 * Plays one main clip and any number of overlapping one-shots, keeping the time of each voice
 * itself instead of asking the device. Requests such as play and stop change the voices at once
 * and pass them to the device if there is one; tick then moves time on, starts a delayed play that
 * has come due, and drops finished voices. The audio system is held only between onEnable and
 * onDisable, and starting a voice or a delay wakes the source there so that it gets ticked.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <algorithm>
#include <cmath>

namespace fl {

// The op "playOneShot" is bound to playOnce, which needs no arguments and uses the source's own
// clip.
void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatial", &AudioSource::spatial)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("ignorePause", &AudioSource::ignorePause)
        .field("group", &AudioSource::group)
        .op("play", &AudioSource::play)
        .op("playDelayed", &AudioSource::playDelayed)
        .op("playOneShot", &AudioSource::playOnce)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("unPause", &AudioSource::unPause);
}

namespace {
std::uint64_t currentFrame() { return Engine::has() ? Engine::current().clock().frameCount : 0; }
} // namespace

// A negative delay means "no delay" and leaves that key out of the record.
void AudioSource::record(const char* op, const AudioClipRef& c, float delay) const {
    Json fields{{"object", gameObject().path()}, {"clip", c ? Json(c->name()) : Json(nullptr)}, {"op", op}};
    if (delay >= 0.0f) fields["delay"] = floatJson(delay);
    Trace::write("audio", std::move(fields));
}

// ignorePause exempts a source from the global pause only; its own pause and the system's silence
// still hold it. tick applies the same rule to the values it is passed.
bool AudioSource::held() const {
    return pausedSelf_ || (system_ && ((system_->paused() && !ignorePause) || system_->silenced()));
}

VoiceParams AudioSource::paramsOf(const Voice& v, bool isHeld) const {
    VoiceParams p;
    // Volume 0.8, scale 0.5 and group volume 1 give a gain of 0.4; a product above 1 is cut to 1.
    p.gain = std::clamp(volume * v.volumeScale * AudioSystem::groupVolume(group), 0.0f, 1.0f);
    p.pitch = std::max(pitch, 0.0f);
    // One-shots never loop, even on a looping source, or they would not end by themselves.
    p.loop = loop && !v.oneShot;
    p.spatial = spatial;
    p.position = transform().position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    p.paused = isHeld;
    return p;
}

// Without a system or device the id stays 0, yet the voice is still returned with its clip and
// time, so isPlaying and time work without sound.
AudioSource::Voice AudioSource::startVoice(const AudioClipRef& c, float volumeScale, bool oneShot, double offset) {
    Voice v;
    v.clip = c;
    v.time = offset;
    v.volumeScale = volumeScale;
    v.oneShot = oneShot;
    v.startFrame = currentFrame();
    if (system_) system_->wake(*this);
    if (AudioDevice* device = system_ ? system_->device() : nullptr) v.id = device->start(c, paramsOf(v, held()), offset);
    return v;
}

// Silences the device voice only; the caller removes the Voice itself. Clearing the id makes a
// second call do nothing.
void AudioSource::endVoice(Voice& v) {
    if (v.id != 0 && system_ && system_->device()) system_->device()->stop(v.id);
    v.id = 0;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log::warning(gameObject().path(), ": cannot play a sound on an inactive or disabled audio source");
        return;
    }
    delayLeft_ = -1.0;
    // Cleared before startVoice, which asks held() whether the new voice begins paused.
    pausedSelf_ = false;
    if (main_) endVoice(*main_);
    main_.reset();
    record("play", clip);
    if (!clip) return; // recorded, so a missing sound shows in the trace
    main_ = startVoice(clip, 1.0f, false, 0.0);
}

void AudioSource::playDelayed(float delay) {
    if (!isActiveAndEnabled()) {
        log::warning(gameObject().path(), ": cannot play a sound on an inactive or disabled audio source");
        return;
    }
    record("playDelayed", clip, delay);
    // Clamped to 0 because a negative value means nothing is pending. The clip now playing goes on
    // until the delay runs out.
    delayLeft_ = std::max(0.0f, delay);
    delayFrame_ = currentFrame();
    if (system_) system_->wake(*this);
}

void AudioSource::playOneShot(const AudioClipRef& sound, float volumeScale) {
    if (!isActiveAndEnabled()) {
        log::warning(gameObject().path(), ": cannot play a sound on an inactive or disabled audio source");
        return;
    }
    record("playOneShot", sound);
    if (!sound) return;
    // The source's own pause is not lifted here, so a one-shot added to a paused source starts
    // held.
    oneShots_.push_back(startVoice(sound, volumeScale, true, 0.0));
}

void AudioSource::playOnce() { playOneShot(clip, 1.0f); }

void AudioSource::stop() {
    // Taken before the state is cleared, so that stopping an idle source writes no record.
    const bool any = main_ || !oneShots_.empty() || delayLeft_ >= 0.0;
    delayLeft_ = -1.0;
    pausedSelf_ = false;
    if (main_) endVoice(*main_);
    main_.reset();
    for (auto& v : oneShots_) endVoice(v);
    oneShots_.clear();
    if (any && gameObject().activeInHierarchy()) record("stop", clip);
}

void AudioSource::pause() {
    if (pausedSelf_) return;
    // The flag is set even when nothing sounds; only the trace record depends on a voice being
    // there.
    pausedSelf_ = true;
    if (isPlaying()) record("pause", clip);
}

void AudioSource::unPause() {
    if (!pausedSelf_) return;
    pausedSelf_ = false;
    if (isPlaying()) record("unPause", clip);
}

bool AudioSource::isPlaying() const { return main_.has_value() || !oneShots_.empty(); }

double AudioSource::time() const { return main_ ? main_->time : 0.0; }

void AudioSource::setTime(double seconds) {
    if (!main_ || !main_->clip) return;
    // Seeking to the very end is allowed: the next tick that reaches this voice ends it, or wraps
    // it to 0 when looping.
    const double t = std::clamp(seconds, 0.0, main_->clip->length());
    // A device cannot be told to seek; start the voice again from there.
    endVoice(*main_);
    main_ = startVoice(main_->clip, main_->volumeScale, false, t);
}

void AudioSource::tick(float realDt, float gameDt, bool globalPaused, bool silenced, std::uint64_t frame) {
    // A delayed play counts game time from the frame after it was asked for.
    if (delayLeft_ >= 0.0 && frame != delayFrame_) {
        delayLeft_ -= gameDt;
        // The small tolerance absorbs rounding left by repeated subtraction, which could otherwise
        // cost an extra frame. A delay of 0.05 with steps of 0.02 leaves 0.03, 0.01, then -0.01,
        // and plays on the third.
        if (delayLeft_ <= 1e-9) {
            delayLeft_ = -1.0;
            if (main_) endVoice(*main_);
            main_.reset();
            record("play", clip);
            if (clip) main_ = startVoice(clip, 1.0f, false, 0.0);
        }
    }
    const bool isHeld = pausedSelf_ || (globalPaused && !ignorePause) || silenced;
    const float rate = std::max(pitch, 0.0f);
    AudioDevice* device = system_ ? system_->device() : nullptr;
    // Returns false once a voice has played to its end.
    auto advance = [&](Voice& v) {
        // A voice does not advance in the frame it started, since that frame's step covers time
        // before it began. At pitch 0.5 a real step of 0.02 s moves it 0.01 s.
        if (!isHeld && v.startFrame != frame) v.time += static_cast<double>(realDt) * rate;
        const double length = v.clip ? v.clip->length() : 0.0;
        if (v.time >= length) {
            // The length check keeps fmod from dividing by zero; an empty clip ends instead.
            if (loop && !v.oneShot && length > 0) {
                // Keeps the overshoot so the loop stays in time: 2.1 s into a 2 s clip becomes 0.1
                // s.
                v.time = std::fmod(v.time, length);
            } else {
                endVoice(v);
                return false;
            }
        }
        // Sent on each tick, so changes to volume, pitch or position reach a voice that is already
        // sounding.
        if (device && v.id != 0) device->update(v.id, paramsOf(v, isHeld));
        return true;
    };
    if (main_ && !advance(*main_)) main_.reset();
    // The predicate does the advancing too, so it must run exactly once per voice.
    std::erase_if(oneShots_, [&](Voice& v) { return !advance(v); });
}

void AudioSource::onEnable() {
    system_ = AudioSystem::current();
    // Must come before play, whose startVoice wakes this source in the system.
    if (system_) system_->add(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    // A switched-off source falls silent, as a switched-off object should.
    stop();
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

void AudioSource::onDestroy() {
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

} // namespace fl
