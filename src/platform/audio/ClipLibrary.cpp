/*
 * Turns sound names into file paths and keeps the decoded clips in a map keyed by the name as
 * given. A lookup tries the map first, and only on a miss is the name checked, joined to the
 * engine's data folder and read from disk.
 */
#include "platform/audio/ClipLibrary.h"

#include "platform/audio/WavReader.h"
#include "platform/core/Engine.h"

namespace fl {

ClipLibrary& ClipLibrary::global() {
    static ClipLibrary library;
    return library;
}

std::string ClipLibrary::relativePath(const std::string& name, std::string& error) {
    if (name.empty()) {
        error = "empty sound name";
        return {};
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == '/';
        if (!ok) {
            error = "sound name '" + name + "' may hold only letters, digits, '_', '-', '.' and '/'";
            return {};
        }
    }
    if (name.front() == '/' || name.find("..") != std::string::npos) {
        error = "sound name '" + name + "' must stay inside the assets folder";
        return {};
    }
    // A bare name gets the default folder and extension, so "shot" gives "assets/sounds/shot.wav";
    // with a slash or dot it is taken as a path, so "music/a.wav" gives "assets/music/a.wav".
    if (name.find('/') == std::string::npos && name.find('.') == std::string::npos) return "assets/sounds/" + name + ".wav";
    // The length test comes first because size() - 4 would wrap round for a shorter name.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".wav") != 0) {
        error = "sound '" + name + "' is not a .wav file";
        return {};
    }
    return "assets/" + name;
}

AudioClipRef ClipLibrary::get(const std::string& name, std::string& error) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    const std::string rel = relativePath(name, error);
    if (rel.empty()) return nullptr;
    std::string root = Engine::has() ? Engine::current().options().dataDir : std::string();
    if (root.empty()) root = ".";
    AudioClipRef clip = WavReader::readFile(name, root + "/" + rel, error);
    if (!clip) return nullptr;
    // Only successful reads are stored, so a failed name is tried again on the next call.
    clips_.emplace(name, clip);
    return clip;
}

void ClipLibrary::add(AudioClipRef clip) {
    if (!clip) return;
    clips_[clip->name()] = std::move(clip);
}

void ClipLibrary::clear() {
    clips_.clear();
}

} // namespace fl
