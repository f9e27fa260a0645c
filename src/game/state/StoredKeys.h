#pragma once
// The keys of the stored settings (32-bit integers). Case-sensitive; the
// game never deletes one.
//   unlockedLevels  highest mission unlocked (menu writes 1 when missing)
//   healthPacks     health packs in stock (menu writes 3 when missing)
//   continueButton  1 = the menu offers Continue
//   rateUs          1 = the player followed the rating prompt
//   privacy         1 = the privacy terms were accepted
//   ConsentSet      1 = personalised ads allowed, 0 = declined; absent until answered
//   touchControls   the on-screen sticks and buttons: 0 = shown once a finger
//                   touches the screen (absent: the same), 1 = always, 2 = never
namespace game::keys {
inline constexpr const char* unlockedLevels = "unlockedLevels";
inline constexpr const char* healthPacks = "healthPacks";
inline constexpr const char* continueButton = "continueButton";
inline constexpr const char* rateUs = "rateUs";
inline constexpr const char* privacy = "privacy";
inline constexpr const char* ConsentSet = "ConsentSet";
inline constexpr const char* touchControls = "touchControls";
} // namespace game::keys
