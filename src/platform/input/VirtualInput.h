#pragma once
// The registry of named virtual axes and buttons that the game reads:
// on-screen sticks and buttons, the desktop controls (docs/controls.md) and
// scripts all publish into it under the same names ("Horizontal",
// "Vertical", "h2", "v2", "Attack", "RT", "Zoom", ...).
//
// Frames: a change made during a frame counts from that frame; a change
// made between frames (a script action, a test) counts from the next one.
// "Went down" and "went up" are true for exactly the frame of the change.
//
// Axes: each source sets its own value; the axis reads the one furthest
// from zero. Value and raw value are the same for virtual axes.
#include "platform/input/ButtonState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fl {

namespace input_source {
// Fixed source ids; on-screen controls use their instance id.
inline constexpr std::uint64_t kScript = 1;
inline constexpr std::uint64_t kKeyboard = 2;
inline constexpr std::uint64_t kMouse = 3;
inline constexpr std::uint64_t kGamepad = 4;
inline constexpr std::uint64_t kCode = 5; // the game's own setButtonDown / setAxis
inline constexpr std::uint64_t kLeftTrigger = 6;
inline constexpr std::uint64_t kRightTrigger = 7;
} // namespace input_source

class VirtualInput {
public:
    VirtualInput();
    ~VirtualInput();
    VirtualInput(const VirtualInput&) = delete;
    VirtualInput& operator=(const VirtualInput&) = delete;

    // The registry of the running engine's input module, or null.
    static VirtualInput* current();

    // --- reading ---
    float axis(const std::string& name) const;
    float axisRaw(const std::string& name) const { return axis(name); }
    bool button(const std::string& name) const;
    bool buttonDown(const std::string& name) const;
    bool buttonUp(const std::string& name) const;
    bool key(const std::string& name) const;
    bool keyDown(const std::string& name) const;
    bool keyUp(const std::string& name) const;
    bool anyKey() const;

    // --- publishing ---
    void setAxis(const std::string& name, float value, std::uint64_t source = input_source::kCode);
    void pressButton(const std::string& name, std::uint64_t source = input_source::kCode);
    void releaseButton(const std::string& name, std::uint64_t source = input_source::kCode);
    // Lets the button go whoever holds it: a held fire stops.
    void setReleased(const std::string& name);
    void pressKey(const std::string& name, std::uint64_t source = input_source::kKeyboard);
    void releaseKey(const std::string& name, std::uint64_t source = input_source::kKeyboard);
    // Drops everything `source` holds or sets (focus lost, a control disabled).
    void releaseSource(std::uint64_t source);

    // --- frame (driven by the input subsystem) ---
    void beginFrame(std::uint64_t frame);
    void endFrame();
    std::uint64_t frame() const { return frame_; }
    bool inFrame() const { return inFrame_; }

private:
    void apply(std::function<void()> change);

    std::map<std::string, std::map<std::uint64_t, float>> axes_;
    std::map<std::string, ButtonState> buttons_;
    std::map<std::string, ButtonState> keys_;
    std::vector<std::function<void()>> queued_;
    std::uint64_t frame_ = 0;
    bool inFrame_ = false;
};

} // namespace fl
