#include "platform/render/SdlWindow.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSubsystem.h"

#include <SDL.h>

#include <algorithm>

namespace fl {
namespace {

std::string keyName(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE: return "Escape";
    case SDLK_AC_BACK: return "Escape"; // a phone's back key arrives as this
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN: return "Return";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_LSHIFT: return "LeftShift";
    case SDLK_RSHIFT: return "RightShift";
    case SDLK_LCTRL: return "LeftCtrl";
    case SDLK_RCTRL: return "RightCtrl";
    case SDLK_LALT: return "LeftAlt";
    case SDLK_RALT: return "RightAlt";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    default: return {};
    }
}

const char* padButtonName(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return "A";
    case SDL_CONTROLLER_BUTTON_B: return "B";
    case SDL_CONTROLLER_BUTTON_X: return "X";
    case SDL_CONTROLLER_BUTTON_Y: return "Y";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "LeftStick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "RightStick";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DPadRight";
    default: return nullptr;
    }
}

} // namespace

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(const RenderOptions& o, std::string& error) {
    // Touch stays touch: no mouse events made from fingers on desktop builds.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the window system: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                               std::max(1, o.height), flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    fullscreen_ = o.fullscreen;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
        log::info("render: vsync not available; the frame rate limit paces frames");
    return true;
}

void SdlWindow::close() {
    for (auto* p : pads_) SDL_GameControllerClose(p);
    pads_.clear();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

void SdlWindow::drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
}

void SdlWindow::setFullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void SdlWindow::capturePointer(bool on) {
    if (!window_ || on == pointerCaptured_) return;
    if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0) pointerCaptured_ = on;
}

void SdlWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

SdlWindow::PollResult SdlWindow::poll(const std::function<void(const PlatformEvent&)>& sink) {
    PollResult result;
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableSize(dw, dh);
    // Mouse positions come in window units; the UI works in drawable pixels.
    const Vec2 scale{static_cast<float>(dw) / std::max(1, ww), static_cast<float>(dh) / std::max(1, wh)};
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        PlatformEvent e;
        switch (ev.type) {
        case SDL_QUIT: result.quit = true; break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                e.type = PlatformEvent::Type::FocusLost;
                sink(e);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode k = ev.key.keysym.sym;
            if (ev.type == SDL_KEYDOWN && !ev.key.repeat &&
                (k == SDLK_F11 || (k == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT)))) {
                result.toggleFullscreen = true;
                break;
            }
            e.name = keyName(k);
            if (e.name.empty()) break;
            e.type = ev.type == SDL_KEYDOWN ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
            e.repeat = ev.key.repeat != 0;
            sink(e);
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
            e.type = PlatformEvent::Type::MouseMove;
            e.position = Vec2(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)) * scale;
            e.delta = Vec2(static_cast<float>(ev.motion.xrel), static_cast<float>(ev.motion.yrel)) * scale;
            sink(e);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) break;
            const int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Type::MouseDown : PlatformEvent::Type::MouseUp;
            e.button = b;
            e.position = Vec2(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)) * scale;
            sink(e);
            break;
        }
        case SDL_MOUSEWHEEL:
            e.type = PlatformEvent::Type::MouseWheel;
            e.value = static_cast<float>(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
            sink(e);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.type = ev.type == SDL_FINGERDOWN ? PlatformEvent::Type::TouchDown
                     : ev.type == SDL_FINGERUP ? PlatformEvent::Type::TouchUp
                                               : PlatformEvent::Type::TouchMove;
            e.finger = static_cast<std::int64_t>(ev.tfinger.fingerId);
            e.position = {ev.tfinger.x * static_cast<float>(dw), ev.tfinger.y * static_cast<float>(dh)};
            e.delta = {ev.tfinger.dx * static_cast<float>(dw), ev.tfinger.dy * static_cast<float>(dh)};
            sink(e);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (auto* pad = SDL_GameControllerOpen(ev.cdevice.which)) pads_.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = pads_.begin(); it != pads_.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == ev.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    pads_.erase(it);
                    e.type = PlatformEvent::Type::FocusLost; // let go of what the pad held
                    sink(e);
                    break;
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* n = padButtonName(ev.cbutton.button)) {
                e.type = ev.type == SDL_CONTROLLERBUTTONDOWN ? PlatformEvent::Type::PadButtonDown
                                                             : PlatformEvent::Type::PadButtonUp;
                e.name = n;
                sink(e);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            const float v = std::clamp(static_cast<float>(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
            e.type = PlatformEvent::Type::PadAxis;
            switch (ev.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX: e.name = "LeftX"; e.value = v; break;
            case SDL_CONTROLLER_AXIS_LEFTY: e.name = "LeftY"; e.value = -v; break;
            case SDL_CONTROLLER_AXIS_RIGHTX: e.name = "RightX"; e.value = v; break;
            case SDL_CONTROLLER_AXIS_RIGHTY: e.name = "RightY"; e.value = -v; break;
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT: e.name = "LeftTrigger"; e.value = std::max(0.0f, v); break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: e.name = "RightTrigger"; e.value = std::max(0.0f, v); break;
            default: break;
            }
            if (!e.name.empty()) sink(e);
            break;
        }
        default: break;
        }
    }
    return result;
}

} // namespace fl
