#pragma once
// The audio module's part of the frame. It owns the output device, knows
// every live source and listener, and after the behaviours' lateUpdate
// (when cameras and objects have moved) advances each source and tells the
// device where things are.
//
// Headless runs use the null device. A windowed run tries OpenAL and, when
// no output opens, says so in one warning line and goes on with the null
// device: the game behaves the same, only silently.
//
// The global audio pause holds every source (except those that ignore it)
// where it is; releasing it goes on from there. While the engine's clock is
// held (something covers the whole game) every source is held, those that
// ignore the pause too, and the game's own pause is kept for afterwards.
//
// Every source is mixed in one of two volume groups, "music" and "effects"
// (AudioSource::group): the player's volume for a group (0..1, default 1)
// scales each of its sources' own volume, and a change is heard from the
// next frame.
#include "platform/audio/AudioDevice.h"
#include "platform/core/MemberList.h"
#include "platform/core/Subsystem.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

class AudioSource;
class AudioListener;

class AudioSystem final : public Subsystem {
public:
    // A system playing through `device` (the null device when null).
    explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioSystem() override;
    // Opens an output device, or returns null with a reason.
    using DeviceOpener = std::function<std::unique_ptr<AudioDevice>(std::string& error)>;
    // Picks the device for a run as described above (`open` defaults to OpenAL).
    static std::unique_ptr<AudioSystem> forRun(bool headless, const DeviceOpener& open = {});
    // The current engine's audio system, or null when none is installed.
    static AudioSystem* current();

    // The global pause of the current engine's audio (nothing happens
    // without an audio system).
    static void setGlobalPause(bool paused);
    static bool globalPause();

    // The player's volume of a group, held to 0..1; any name but "music" is
    // the effects group. Kept for the process, whatever engine runs.
    static void setGroupVolume(std::string_view group, float volume);
    static float groupVolume(std::string_view group);

    const char* name() const override { return "audio"; }
    void lateUpdate(float dt) override;

    AudioDevice* device() const { return device_.get(); }
    bool paused() const { return paused_; }
    void setPaused(bool paused);
    // True while the engine's clock is held: nothing sounds.
    bool silenced() const;
    // The listener heard now, or null.
    AudioListener* listener() const;
    std::size_t sourceCount() const { return sources_.size(); }

    void add(AudioSource& s);
    void remove(AudioSource& s);
    // A source with a voice or a delayed play is stepped each frame until
    // it falls idle; the many silent ones cost nothing.
    void wake(AudioSource& s);
    void add(AudioListener& l);
    void remove(AudioListener& l);

private:
    std::unique_ptr<AudioDevice> device_;
    MemberList<AudioSource> sources_;  // every enabled source
    MemberList<AudioSource> sounding_; // those with something to step
    std::vector<AudioListener*> listeners_;
    bool paused_ = false;
    bool silenced_ = false; // as last traced
    inline static float musicVolume_ = 1.0f;
    inline static float effectsVolume_ = 1.0f;
};

} // namespace fl
