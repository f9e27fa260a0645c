#pragma once
// The player's settings, as the settings screen offers them: each a stored
// integer under a key of the game's own, held to its range when read, and
// applied the moment it changes.
//
//   lookSensitivity   look speed of the plain view, percent (100; 10..400)
//   scopeSensitivity  look speed through a scope or sights, percent (100; 10..400)
//   invertLook        1: pushing forward looks down (0)
//   musicVolume       percent (100; 0..100), the audio group "music"
//   effectsVolume     percent (100; 0..100), the audio group "effects"
//   shadows           1: the sun casts shadows (1)
//   touchControls     0 automatic, 1 on, 2 off (0); read by the HUD
//   fullscreen        1: the window fills the screen (desktops only)
//
// The look settings are read by the rifle's input driver every frame.
#include <string>
#include <vector>

namespace game::settings {

struct Choice {
    const char* key;
    const char* label;      // as the settings screen names it
    int defaultValue;
    int min;
    int max;
    int step;                // numbers go up and down by this much
    std::vector<const char*> names; // a list of named values 0, 1, ...; empty for a percentage
    bool desktopOnly = false;
};

// The rows of the settings screen, in order.
const std::vector<Choice>& choices();
// The choice stored under `key`; null for a key that is none.
const Choice* choice(const std::string& key);

// The stored value, held to the choice's range.
int value(const Choice& c);
// The next value up (+1) or down (-1): numbers stop at their ends, lists go round.
int stepped(const Choice& c, int from, int direction);
// "100%", "ON", "AUTOMATIC".
std::string shown(const Choice& c, int v);
// Stores and saves `v` (held to range) and applies it at once.
void set(const Choice& c, int v);

// Applies the stored volumes and the window choice; called once the
// engine runs and again whenever one changes.
void applyStored();

// The game is built for desktop computers, which have a window to switch
// and a way to quit.
inline constexpr bool kDesktop = true;

} // namespace game::settings
