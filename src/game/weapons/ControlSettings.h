#pragma once
// The player's look settings in the stored settings, read by the rifle's
// input driver every frame. Written by the settings screen (or
// `--pref lookSensitivity=150`); absent keys give the standard feel.
namespace game::controls {

// Percent of the standard look speed: 100 is the standard, 50 half as fast.
inline constexpr const char* kLookSensitivity = "lookSensitivity";
inline constexpr int kStandardSensitivity = 100;
// The same through a scope or the iron sights.
inline constexpr const char* kScopeSensitivity = "scopeSensitivity";
// 1: pushing the mouse or stick forward looks down.
inline constexpr const char* kInvertLook = "invertLook";

} // namespace game::controls
