#pragma once
// The player's look settings in the stored settings, read when the rifle's
// input driver starts. Written by whatever settings screen offers them (or
// `--pref lookSensitivity=150`); absent keys give the standard feel.
namespace game::controls {

// Percent of the standard look speed: 100 is the standard, 50 half as fast.
inline constexpr const char* kLookSensitivity = "lookSensitivity";
inline constexpr int kStandardSensitivity = 100;
// 1: pushing the mouse or stick forward looks down.
inline constexpr const char* kInvertLook = "invertLook";

} // namespace game::controls
