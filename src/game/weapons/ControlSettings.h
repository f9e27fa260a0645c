#pragma once
// The player's look settings in the stored settings, read by both rigs'
// input drivers every frame. Written by the settings screen (or
// `--pref lookSensitivity=150`); absent keys give the standard feel.
#include "platform/settings/Settings.h"

#include <algorithm>

namespace game::controls {

// Percent of the standard look speed: 100 is the standard, 50 half as fast.
inline constexpr const char* kLookSensitivity = "lookSensitivity";
inline constexpr int kStandardSensitivity = 100;
// The same through a scope or the iron sights.
inline constexpr const char* kScopeSensitivity = "scopeSensitivity";
// 1: pushing the mouse or stick forward looks down.
inline constexpr const char* kInvertLook = "invertLook";

// The look speed stored under `key` as a factor of the standard one; a
// stored value out of any sensible range keeps the look usable.
inline float lookSpeed(const char* key) {
    return static_cast<float>(std::clamp(fl::prefs::getInt(key, kStandardSensitivity), 10, 400)) / 100.0f;
}
inline bool lookInverted() { return fl::prefs::getInt(kInvertLook, 0) == 1; }

} // namespace game::controls
