#pragma once
// Finds and caches the game's sounds. A clip is named in scene files and
// code either by its bare name, "shot" (assets/sounds/shot.wav), or by a
// path under assets/, "sounds/shot.wav". Names that would leave the assets
// folder (absolute paths, "..") are refused. Clips are read once and shared,
// on the main thread, as scenes are built.
#include "platform/audio/AudioClip.h"

#include <string>
#include <unordered_map>

namespace fl {

class ClipLibrary {
public:
    static ClipLibrary& global();

    // The clip of that name; null with `error` when it cannot be found or read.
    AudioClipRef get(const std::string& name, std::string& error);
    // Makes a clip built in memory available by its name (tests, generated tones).
    void add(AudioClipRef clip);
    void clear();

    // The file a name stands for, relative to the data root; "" with `error`
    // when the name is not acceptable.
    static std::string relativePath(const std::string& name, std::string& error);

private:
    std::unordered_map<std::string, AudioClipRef> clips_;
};

} // namespace fl
