/*
 * Turns the table in choices() into stored, range-checked integers and carries changes to the
 * audio, window and renderer. A new value goes through set(), which clamps, saves and then applies
 * it; value() reads it back and clamps again. applyStored() replays the saved values through the
 * same apply() step. Nothing is cached here, so the stored settings are the single source for each
 * reader.
 */
#include "game/state/PlayerSettings.h"

#include "game/weapons/ControlSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSubsystem.h"
#include "platform/render/Screen.h"
#include "platform/settings/Settings.h"

#include <algorithm>

namespace game::settings {
namespace {

constexpr const char* kMusic = "musicVolume";
constexpr const char* kEffects = "effectsVolume";
constexpr const char* kShadows = "shadows";
constexpr const char* kFullscreen = "fullscreen";

// Keys without a branch, such as the look settings and touchControls, change nothing here: their
// readers fetch the stored value themselves.
void apply(const Choice& c, int v) {
    const std::string key = c.key;
    if (key == kMusic) fl::AudioSystem::setGroupVolume("music", static_cast<float>(v) / 100.0f);
    else if (key == kEffects) fl::AudioSystem::setGroupVolume("effects", static_cast<float>(v) / 100.0f);
    else if (key == kFullscreen) fl::Screen::setFullscreen(v == 1);
    else if (key == kShadows) {
        // The renderer reads the switch as each scene loads; the scene on
        // screen takes the change now.
        if (fl::Engine::has())
            if (auto* render = fl::Engine::current().subsystem<fl::RenderSubsystem>()) {
                // Works on a copy of the current settings so that the renderer's other options
                // survive the change.
                fl::RenderSettings s = render->settings();
                s.shadows = v == 1;
                render->setSettings(s);
            }
    }
}

} // namespace

const std::vector<Choice>& choices() {
    static const std::vector<Choice> all = {
        {controls::kLookSensitivity, "LOOK SPEED", controls::kStandardSensitivity, 10, 400, 10, {}},
        {controls::kScopeSensitivity, "SCOPE LOOK SPEED", controls::kStandardSensitivity, 10, 400, 10, {}},
        {controls::kInvertLook, "INVERT LOOK", 0, 0, 1, 1, {"OFF", "ON"}},
        {kMusic, "MUSIC VOLUME", 100, 0, 100, 10, {}},
        {kEffects, "EFFECTS VOLUME", 100, 0, 100, 10, {}},
        {kShadows, "SHADOWS", 1, 0, 1, 1, {"OFF", "ON"}},
        {"touchControls", "TOUCH CONTROLS", 0, 0, 2, 1, {"AUTOMATIC", "ON", "OFF"}},
        {kFullscreen, "DISPLAY", 0, 0, 1, 1, {"WINDOW", "FULLSCREEN"}, true},
    };
    return all;
}

const Choice* choice(const std::string& key) {
    for (const Choice& c : choices())
        if (key == c.key) return &c;
    return nullptr;
}

// The fallback counts only while nothing is stored. A stored number outside the range is pulled
// in: a look speed of 900 reads as 400.
int value(const Choice& c) {
    // The window starts as the product settings open it, and the shadows as
    // the renderer has them (off on a software renderer), until the player picks.
    const std::string key = c.key;
    int fallback = c.defaultValue;
    if (key == kFullscreen) fallback = fl::Screen::fullscreen() ? 1 : 0;
    else if (key == kShadows && fl::Engine::has())
        if (auto* render = fl::Engine::current().subsystem<fl::RenderSubsystem>()) fallback = render->shadowsAllowed() ? 1 : 0;
    return std::clamp(fl::prefs::getInt(c.key, fallback), c.min, c.max);
}

int stepped(const Choice& c, int from, int direction) {
    const int next = from + direction * c.step;
    // A volume of 100 stepped up stays at 100, while TOUCH CONTROLS at 2 stepped up gives 3, which
    // is past max, and returns to 0.
    if (c.names.empty()) return std::clamp(next, c.min, c.max);
    if (next > c.max) return c.min;
    if (next < c.min) return c.max;
    return next;
}

std::string shown(const Choice& c, int v) {
    if (c.names.empty()) return std::to_string(v) + "%";
    // The value is itself the index into names, so a list must start at 0 and have max + 1 names.
    return c.names.at(static_cast<std::size_t>(std::clamp(v, c.min, c.max)));
}

void set(const Choice& c, int v) {
    v = std::clamp(v, c.min, c.max);
    fl::prefs::setInt(c.key, v);
    fl::prefs::save();
    apply(c, v);
}

// Shadows are left out because the renderer reads that switch itself at scene load.
void applyStored() {
    for (const Choice& c : choices())
        if (std::string(c.key) != kShadows) apply(c, value(c));
}

} // namespace game::settings
