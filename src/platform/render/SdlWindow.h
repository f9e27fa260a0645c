#pragma once
// Private to the render module: the SDL window, its GL context and the
// translation of SDL events into PlatformEvents.
#include "platform/render/PlatformEvent.h"

#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
struct _SDL_GameController;

namespace fl {

struct RenderOptions;

class SdlWindow {
public:
    ~SdlWindow();
    bool open(const RenderOptions& options, std::string& error);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    struct PollResult {
        bool quit = false;
        bool toggleFullscreen = false;
    };
    PollResult poll(const std::function<void(const PlatformEvent&)>& sink);
    // Puts `event` on the window's queue as the system would, so the next
    // poll reads it like a real device's (scripted tests play this way).
    // False when the event cannot be sent (an unknown key or button).
    bool inject(const PlatformEvent& event);
    void swap();
    // Size of the drawable in pixels (may differ from window units on HiDPI).
    void drawableSize(int& width, int& height) const;
    void setFullscreen(bool on);
    // Relative mouse mode: the cursor hidden and held, movements still reported.
    void capturePointer(bool on);
    bool fullscreen() const { return fullscreen_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::vector<_SDL_GameController*> pads_;
    bool fullscreen_ = false;
    bool pointerCaptured_ = false;
    bool sdlStarted_ = false;
};

} // namespace fl
