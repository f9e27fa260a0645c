/*
 * Plays voices through OpenAL. The opener makes a context current and hands it to the device
 * object, which owns it from then on. Starting a voice finds or uploads the clip's buffer, creates
 * a source for it and applies the parameters; later updates go through the same apply step. Voices
 * are known outside by ids, and an id without a source is simply ignored by update and stop.
 */
#include "platform/audio/OpenALDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>

namespace fl {
namespace {

// The game's world is +Z forward; OpenAL looks down -Z. Flipping z keeps
// left and right where the player expects them.
void toAL(const Vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

class OpenALDevice final : public AudioDevice {
public:
    OpenALDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        // With this model gain falls in a straight line between the two distances: at minimum 5
        // and maximum 25, a source 15 away plays at 1 - 10/20 = 0.5.
        alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    }

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, and a
    // context should not be current when it is destroyed.
    ~OpenALDevice() override {
        for (auto& [id, v] : voices_) alDeleteSources(1, &v.source);
        for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    const char* name() const override { return "openal"; }
    std::size_t voiceCount() const override { return voices_.size(); }

    // An id is handed out even when nothing can play, so the caller needs no failure path; such an
    // id never enters voices_ and does not count as a voice.
    VoiceId start(const AudioClipRef& clip, const VoiceParams& params, double offset) override {
        const VoiceId id = next_++;
        if (!clip || clip->samples().empty()) return id;
        // OpenAL keeps an error until it is read: one left by an earlier
        // call must not be taken for this voice's.
        alGetError();
        const ALuint buffer = bufferOf(clip);
        if (buffer == 0) return id;
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) { // out of voices: this one stays silent
            if (source != 0 && alIsSource(source)) alDeleteSources(1, &source);
            return id;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        Voice v{source, false};
        // The source has not played yet, so a held start only sets v.held here and the play below
        // is skipped. The first update that lifts the hold then starts it from the offset.
        apply(v, params);
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(std::max(0.0, offset)));
        if (!v.held) alSourcePlay(source);
        voices_[id] = v;
        return id;
    }

    void update(VoiceId voice, const VoiceParams& params) override {
        auto it = voices_.find(voice);
        if (it != voices_.end()) apply(it->second, params);
    }

    void stop(VoiceId voice) override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        alSourceStop(it->second.source);
        alDeleteSources(1, &it->second.source);
        voices_.erase(it);
    }

    void setListener(const ListenerPose& pose) override {
        ALfloat p[3], f[3], u[3];
        toAL(pose.position, p);
        toAL(pose.forward, f);
        toAL(pose.up, u);
        // OpenAL takes the orientation as six floats, the forward vector followed by the up
        // vector.
        const ALfloat orientation[6] = {f[0], f[1], f[2], u[0], u[1], u[2]};
        alListenerfv(AL_POSITION, p);
        alListenerfv(AL_ORIENTATION, orientation);
        alListenerf(AL_GAIN, pose.gain);
    }

private:
    struct Voice {
        ALuint source = 0;
        bool held = false; // paused by the game or at pitch 0
    };
    struct Buffer {
        AudioClipRef clip; // keeps the samples alive while the buffer exists
        ALuint buffer = 0;
    };

    // Uploads a clip once and shares the buffer between its voices. The error check below is only
    // meaningful because start clears the error state before calling. A failed upload returns 0
    // and is not cached, so the next start tries again.
    ALuint bufferOf(const AudioClipRef& clip) {
        if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.buffer;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, clip->samples().data(),
                     static_cast<ALsizei>(clip->samples().size() * sizeof(std::int16_t)), clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        // The map is keyed by the clip's address; holding the clip in the entry also stops that
        // address from being reused by another clip.
        buffers_[clip.get()] = Buffer{clip, buffer};
        return buffer;
    }

    void apply(Voice& v, const VoiceParams& params) {
        const ALuint s = v.source;
        alSourcef(s, AL_GAIN, std::clamp(params.gain, 0.0f, 1.0f));
        // OpenAL wants a positive pitch; a pitch of 0 is a held voice.
        alSourcef(s, AL_PITCH, std::max(params.pitch, 0.01f));
        alSourcei(s, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
        if (params.spatial) {
            ALfloat p[3];
            toAL(params.position, p);
            alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcefv(s, AL_POSITION, p);
            alSourcef(s, AL_REFERENCE_DISTANCE, std::max(params.minDistance, 0.01f));
            // Keeps the far distance from falling below the near one.
            alSourcef(s, AL_MAX_DISTANCE, std::max(params.maxDistance, params.minDistance));
            alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
        } else {
            const ALfloat zero[3] = {0, 0, 0};
            // A non-spatial voice sits at the listener's own position with no rolloff, so neither
            // movement nor distance changes it.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcefv(s, AL_POSITION, zero);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        }
        const bool hold = params.paused || params.pitch <= 0.0f;
        // Play and pause are sent only when the state changes, because alSourcePlay on a source
        // already playing restarts it from the beginning.
        if (hold != v.held) {
            if (hold) alSourcePause(s);
            else alSourcePlay(s);
            v.held = hold;
        }
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    VoiceId next_ = 1;
};

} // namespace

std::unique_ptr<AudioDevice> openOpenALDevice(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no audio output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // The context must be current before the device object is built, since its constructor already
    // makes an OpenAL call. Each failure path releases what was opened so far.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the audio device gave no playback context";
        return nullptr;
    }
    return std::make_unique<OpenALDevice>(device, context);
}

} // namespace fl
