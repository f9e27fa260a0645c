#pragma once
// The input module's part of the frame (step 1): opens the frame of the
// virtual registry, then takes the window's events as the render subsystem
// reads them: presses go to the UI first, and only what the UI does not
// take reaches the game (desktop controls, touches). Also the target of
// the script actions `button`, `axis`, `key` and `click`.
//
// Install it before the render subsystem so the registry's frame is open
// when the window's events arrive.
#include "platform/core/ScriptInput.h"
#include "platform/core/Subsystem.h"
#include "platform/input/ButtonState.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/PlatformEvent.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fl {

class Engine;
class RenderSubsystem;

class InputSubsystem : public Subsystem, public ScriptInput {
public:
    // `window` may be null (headless runs without a render subsystem).
    InputSubsystem(Engine& engine, RenderSubsystem* window);
    ~InputSubsystem() override;

    static InputSubsystem* current();

    const char* name() const override { return "input"; }
    void beginFrame() override;
    void endFrame() override;
    void sceneLoaded(const Json& settings) override;

    // A window event (the render subsystem calls this; tests may too).
    // Events that arrive between frames are handled at the next frame's start.
    void handle(const PlatformEvent& e);

    // ScriptInput
    void button(const std::string& name, bool down) override;
    void axis(const std::string& name, float value) override;
    void key(const std::string& name, bool down) override;
    bool click(GameObject& target, std::string& error) override;

    VirtualInput& registry() { return registry_; }
    const VirtualInput& registry() const { return registry_; }

    // State the Input facade reads.
    Vec2 mousePosition() const; // bottom left origin
    bool mouseButton(int b) const;
    bool mouseButtonDown(int b) const;
    bool mouseButtonUp(int b) const;
    float scrollDelta() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }

    // Mouse movement in pixels that makes one unit of "Mouse X"/"h2".
    static constexpr float kPixelsPerLookUnit = 10.0f;

private:
    void applyKey(const std::string& name, bool down, std::uint64_t source);
    void updateKeyAxes(std::uint64_t source);
    void releaseEverything();

    Engine& engine_;
    RenderSubsystem* window_;
    int listener_ = 0;
    VirtualInput registry_;
    Vec2 mouse_{0, 0}; // top left origin, pixels
    Vec2 mouseMove_{0, 0};
    std::array<ButtonState, 3> mouseButtons_{};
    std::array<bool, 3> mouseToGame_{};
    bool mouseToUi_ = false;
    float scroll_ = 0;
    std::map<std::uint64_t, std::set<std::string>> heldKeys_;
    std::set<std::uint64_t> backTaken_; // sources whose Escape press an ad took
    std::array<bool, 2> triggers_{};
    std::vector<Touch> touches_;
    struct Finger { int pointer; bool ui; };
    std::map<std::int64_t, Finger> fingers_;
    int nextPointer_ = 1;
    std::vector<PlatformEvent> pending_;
};

} // namespace fl
