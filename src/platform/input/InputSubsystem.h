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
#include <string_view>
#include <vector>

namespace fl {

class Engine;
class RenderSubsystem;
class UiSubsystem;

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
    // An event a script or the bot makes as a device would: it goes through
    // the window's own queue when there is a window (so the window's
    // translation, pointer capture and the UI's hit test all see it), and
    // straight to handle() headless. False when the window cannot send it.
    bool deliver(const PlatformEvent& e);
    // The middle of `target`'s element as last drawn, window pixels from
    // the top left; false with `error` when it is not on screen.
    static bool elementCentre(const GameObject& target, Vec2& centre, std::string& error);
    // Where the pointer was last put, by the window's events or by
    // deliver(): window pixels from the top left.
    Vec2 pointerPosition() const { return pointerSent_; }

    // ScriptInput
    void button(const std::string& name, bool down) override;
    void axis(const std::string& name, float value) override;
    void key(const std::string& name, bool down) override;
    bool click(GameObject& target, std::string& error) override;
    bool pressOnScreen(GameObject& target, std::string& error) override;
    void pointerMove(const Vec2& delta) override;
    void pressAt(const Vec2& position) override;
    void pointerClick(int button) override;
    void wheel(float notches) override;
    void deviceKey(const std::string& key, bool down) override;

    VirtualInput& registry() { return registry_; }
    const VirtualInput& registry() const { return registry_; }

    // State the Input facade reads.
    Vec2 mousePosition() const; // bottom left origin
    bool mouseButton(int b) const;
    bool mouseButtonDown(int b) const;
    bool mouseButtonUp(int b) const;
    float scrollDelta() const { return scroll_; }
    const std::vector<Touch>& touches() const { return touches_; }
    // A finger has touched the screen in this run: the player has a touch
    // screen (the game shows its on-screen controls from then on).
    bool touchSeen() const { return touchSeen_; }

    // Mouse movement in pixels that makes one unit of "Mouse X"/"h2".
    static constexpr float kPixelsPerLookUnit = 10.0f;

private:
    void applyKey(const std::string& name, bool down, std::uint64_t source);
    void updateKeyAxes(std::uint64_t source);
    void releaseEverything();
    // A gamepad press a shown panel takes (A presses, the D-pad moves the
    // focus); true when taken.
    static bool padOnPanel(UiSubsystem& ui, std::string_view padButton);
    // An arrow key ("Up", "Down", "Left", "Right") a shown panel takes to
    // move its focus; true when taken.
    static bool arrowOnPanel(UiSubsystem& ui, std::string_view way);

    Engine& engine_;
    RenderSubsystem* window_;
    int listener_ = 0;
    VirtualInput registry_;
    Vec2 mouse_{0, 0}; // top left origin, pixels
    Vec2 mouseMove_{0, 0};
    Vec2 pointerSent_{0, 0};
    std::array<ButtonState, 3> mouseButtons_{};
    std::array<bool, 3> mouseToGame_{};
    bool mouseToUi_ = false;
    float scroll_ = 0;
    std::map<std::uint64_t, std::set<std::string>> heldKeys_;
    std::set<std::uint64_t> backTaken_; // sources whose Escape press an ad took
    std::array<bool, 2> triggers_{};
    std::array<int, 2> stickStep_{};
    std::map<std::string, float> padLook_; // look axes the right stick holds
    // This frame's length in 60ths of a second: the share of a stick's
    // per-60th look that the frame gets.
    float stickFrameShare() const; // left stick x, y: -1, 0 or 1 past half way
    std::vector<Touch> touches_;
    struct Finger { int pointer; bool ui; };
    std::map<std::int64_t, Finger> fingers_;
    int nextPointer_ = 1;
    bool touchSeen_ = false;
    std::vector<PlatformEvent> pending_;
};

} // namespace fl
