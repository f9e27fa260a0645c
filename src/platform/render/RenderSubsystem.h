#pragma once
// The window and the frame: opens an SDL window with an OpenGL 3.3 core
// context (windowed runs only), reads window events at the start of each
// frame and hands them to listeners, and in step 7 draws every enabled
// camera's view, then the user interface pass (which dispatches onGUI), and
// shows the frame. Headless runs open nothing but still run the UI pass, so
// layout, controls and onGUI behave the same.
//
// The window: resizable, 1280 x 720 by default, vsync on unless asked
// otherwise, Alt+Enter or F11 toggles fullscreen; closing it ends the run.
#include "platform/core/Subsystem.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/PlatformEvent.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace fl {

class Engine;

struct RenderOptions {
    bool headless = true;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string title = "Frontline";
    // Written as PNG from the last frame shown when the run ends.
    std::string screenshotFile;
    // Headless runs skip the render queue (nothing draws it) unless asked:
    // long scripted runs stay fast; the benchmark measures it.
    bool buildQueueHeadless = false;

    // Window settings from the product configuration's optional
    // "window": {"width", "height", "fullscreen", "vsync"}.
    void readConfig(const Json& config);
};

// The user interface's part of the frame. `drawUi` fills `list` in screen
// pixels; returns true when it dispatched onGUI.
class UiPass {
public:
    virtual ~UiPass() = default;
    virtual bool drawUi(DrawList2D& list) = 0;
};

class RenderSubsystem : public Subsystem {
public:
    RenderSubsystem(Engine& engine, RenderOptions options);
    ~RenderSubsystem() override;

    // Opens the window (windowed runs); false with `error` when it cannot.
    bool start(std::string& error);

    const char* name() const override { return "render"; }
    void beginFrame() override;
    bool render() override;
    void sceneLoaded(const Json& settings) override;
    void shutdown() override;

    bool windowed() const;
    void setUiPass(UiPass* pass) { uiPass_ = pass; }
    using Listener = std::function<void(const PlatformEvent&)>;
    int addEventListener(Listener listener);
    void removeEventListener(int id);

    void toggleFullscreen();
    // Sends an input event through the window's own queue (windowed runs);
    // false headless or when the window cannot send it.
    bool injectEvent(const PlatformEvent& event);
    // Reads back the last frame shown (windowed runs); rows top to bottom.
    bool capture(std::vector<std::uint8_t>& rgba, int& width, int& height);
    bool writeScreenshot(const std::string& path, std::string& error);

    const RenderSettings& settings() const { return settings_; }
    // A scene's look set while it runs; the shadow switch still holds.
    void setSettings(const RenderSettings& s);
    // The player's graphics switch: false keeps the sun's shadows off
    // whatever the scene asks, true allows them; no answer (the player never
    // chose) leaves the renderer's default: on, but off on a software
    // renderer, whose shadow pass costs as much as the rest of the frame.
    // Read each time a scene loads.
    void setShadowSwitch(std::function<std::optional<bool>()> choice) { shadowSwitch_ = std::move(choice); }
    bool shadowsAllowed() const;
    // Drawing on a software rasteriser (a window only).
    bool softwareRenderer() const;
    const RenderQueue& queue() const { return queue_; }
    const DrawList2D& uiList() const { return uiList_; }
    // GPU draw calls of the last frame (0 headless).
    int drawCalls() const { return drawCalls_; }
    // The draw calls the last frame's queue and interface need: what a
    // window would issue, known headless too (when the queue is built).
    int plannedDrawCalls() const;

private:
    void dispatch(const PlatformEvent& e);
    // A frame went up on the window: its time and `triangles` are counted.
    void shown(std::size_t triangles);

    Engine& engine_;
    RenderOptions options_;
    RenderSettings settings_;
    RenderQueue queue_;
    DrawList2D uiList_;
    UiPass* uiPass_ = nullptr;
    struct Backend;
    std::unique_ptr<Backend> backend_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    int drawCalls_ = 0;
    bool shutDown_ = false;
    std::function<std::optional<bool>()> shadowSwitch_;
};

} // namespace fl
