/*
 * Opens an SDL window with an OpenGL context and translates between SDL events and PlatformEvents
 * in both directions. poll drains the SDL queue, scales positions to drawable pixels and hands the
 * sink the events it knows; inject does the reverse and pushes an SDL event, so scripted input
 * passes through the same poll code as a device's. The name tables at the top serve both
 * directions, which keeps them in agreement. open comes first; close releases whatever open
 * managed to create, so it also cleans up after a failed open.
 */
#include "platform/render/SdlWindow.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSubsystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace fl {
namespace {

// Read both ways: keyName searches by code, where each entry is unique, and keyCode by name, where
// the first match wins.
struct NamedKey {
    SDL_Keycode code;
    const char* name;
};
// The phone's back key arrives as Escape too; the first of a name is the
// one a script's key is sent as.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_ESCAPE, "Escape"},     {SDLK_AC_BACK, "Escape"},     {SDLK_SPACE, "Space"},       {SDLK_RETURN, "Return"},
    {SDLK_TAB, "Tab"},           {SDLK_BACKSPACE, "Backspace"}, {SDLK_LSHIFT, "LeftShift"}, {SDLK_RSHIFT, "RightShift"},
    {SDLK_LCTRL, "LeftCtrl"},    {SDLK_RCTRL, "RightCtrl"},     {SDLK_LALT, "LeftAlt"},     {SDLK_RALT, "RightAlt"},
    {SDLK_UP, "Up"},             {SDLK_DOWN, "Down"},           {SDLK_LEFT, "Left"},        {SDLK_RIGHT, "Right"},
};

// Letters, digits and F1 to F12 are computed, because SDL numbers each of these runs
// consecutively: SDLK_c is 'A' + 2, so "C". Other keys are looked up in the table. An empty result
// means the key has no name, and poll drops it.
std::string keyName(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + (k - SDLK_F1));
    for (const NamedKey& n : kNamedKeys)
        if (n.code == k) return n.name;
    return {};
}

// The key a name stands for, or SDLK_UNKNOWN.
SDL_Keycode keyCode(const std::string& name) {
    // Only capitals match, as keyName writes them: "C" gives SDLK_a + 2, while "c" falls through
    // to SDLK_UNKNOWN.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return SDLK_a + (name[0] - 'A');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return SDLK_0 + (name[0] - '0');
    // Compares whole names, so "F13" and "F01" match nothing.
    for (int f = 1; f <= 12; ++f)
        if (name == "F" + std::to_string(f)) return SDLK_F1 + (f - 1);
    for (const NamedKey& n : kNamedKeys)
        if (name == n.name) return n.code;
    return SDLK_UNKNOWN;
}

// Null for a button without a name here, such as the guide button; poll drops those and
// padButtonCode passes over them.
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

// Inverts padButtonName by trying each SDL button in turn, so a name added to that switch can be
// injected without a second table. Gives -1 for an unknown name.
int padButtonCode(const std::string& name) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (const char* n = padButtonName(static_cast<Uint8>(b)); n && name == n) return b;
    return -1;
}

} // namespace

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(const RenderOptions& o, std::string& error) {
    // Touch stays touch: no mouse events made from fingers on desktop builds.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other way round too: a mouse click must not also arrive as a finger event, or it would
    // be reported twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the window system: ") + SDL_GetError();
        return false;
    }
    // Set as soon as SDL runs, so that close shuts it down even when a later step of open fails.
    sdlStarted_ = true;
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed the drawable can have more pixels than the window has units, which is
    // why poll and inject scale positions.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This kind of fullscreen keeps the desktop's resolution instead of switching the video mode.
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
                               std::max(1, o.height), flags);
    if (!window_) {
        // The error text is fetched before close, whose own SDL calls could replace it.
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
    // The swap interval applies to the current context, so the context is made current first.
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // A refused interval does not fail open, and it is logged only if vsync was wanted.
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync)
        log::info("render: vsync not available; the frame rate limit paces frames");
    return true;
}

// Releases in reverse order of creation: pads and context go before the window, and SDL_Quit comes
// last because the other calls need SDL running. Handles are cleared as they go, so a second call,
// such as the destructor's after a failed open, finds nothing left to release.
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

// Never reports less than 1 a side, because inject divides by both numbers.
void SdlWindow::drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
}

void SdlWindow::setFullscreen(bool on) {
    if (!window_) return;
    // The flag changes only when SDL accepts the switch, so fullscreen() gives the last accepted
    // state and not the last request.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void SdlWindow::capturePointer(bool on) {
    // Returns early when the state already matches, so repeated calls cost nothing. If SDL refuses
    // the switch the flag stays as it was, and the next call tries again.
    if (!window_ || on == pointerCaptured_) return;
    if (SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0) pointerCaptured_ = on;
}

void SdlWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// Applies poll's conversions backwards, so a change to units, signs or names in one of the two
// needs the same change in the other.
bool SdlWindow::inject(const PlatformEvent& e) {
    if (!window_) return false;
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableSize(dw, dh);
    // Back from drawable pixels to the window units the system reports in.
    const float sx = static_cast<float>(ww) / static_cast<float>(dw);
    // With a window of 800 x 600 units and a drawable of 1600 x 1200, both factors are 0.5: x =
    // 1000 is sent as 500, and poll doubles it back to 1000.
    const float sy = static_cast<float>(wh) / static_cast<float>(dh);
    // SDL's mouse fields are whole numbers, so a round trip can be off slightly: at a factor of
    // 0.5, 301 becomes 150.5, is sent as 151 and comes back as 302.
    auto px = [](float v) { return static_cast<Sint32>(std::lround(v)); };
    SDL_Event ev{};
    const Uint32 windowId = SDL_GetWindowID(window_);
    using T = PlatformEvent::Type;
    switch (e.type) {
    case T::KeyDown:
    case T::KeyUp: {
        // An injected "F11" press that is not a repeat toggles fullscreen in poll, like a real
        // one, and does not reach the sink.
        const SDL_Keycode k = keyCode(e.name);
        if (k == SDLK_UNKNOWN) return false;
        ev.type = e.type == T::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.windowID = windowId;
        ev.key.state = e.type == T::KeyDown ? SDL_PRESSED : SDL_RELEASED;
        ev.key.repeat = e.repeat ? 1 : 0;
        ev.key.keysym.sym = k;
        ev.key.keysym.scancode = SDL_GetScancodeFromKey(k);
        break;
    }
    case T::MouseMove:
        ev.type = SDL_MOUSEMOTION;
        ev.motion.windowID = windowId;
        ev.motion.x = px(e.position.x * sx);
        ev.motion.y = px(e.position.y * sy);
        ev.motion.xrel = px(e.delta.x * sx);
        ev.motion.yrel = px(e.delta.y * sy);
        break;
    case T::MouseDown:
    case T::MouseUp:
        ev.type = e.type == T::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.windowID = windowId;
        // 0 is left, 1 is right and any other number is middle, so 5 comes back from poll as 2.
        ev.button.button = e.button == 0 ? SDL_BUTTON_LEFT : e.button == 1 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
        ev.button.state = e.type == T::MouseDown ? SDL_PRESSED : SDL_RELEASED;
        ev.button.clicks = 1;
        ev.button.x = px(e.position.x * sx);
        ev.button.y = px(e.position.y * sy);
        break;
    case T::MouseWheel:
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.windowID = windowId;
        // Whole wheel steps only: 0.4 is sent as 0 and 1.6 as 2.
        ev.wheel.y = px(e.value);
        ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        break;
    case T::TouchDown:
    case T::TouchMove:
    case T::TouchUp:
        ev.type = e.type == T::TouchDown ? SDL_FINGERDOWN : e.type == T::TouchUp ? SDL_FINGERUP : SDL_FINGERMOTION;
        ev.tfinger.fingerId = static_cast<SDL_FingerID>(e.finger);
        // SDL gives finger positions as fractions, so sx and sy play no part: 400 of 1600 pixels
        // is sent as 0.25, and poll multiplies it back to 400.
        ev.tfinger.x = e.position.x / static_cast<float>(dw);
        ev.tfinger.y = e.position.y / static_cast<float>(dh);
        ev.tfinger.dx = e.delta.x / static_cast<float>(dw);
        ev.tfinger.dy = e.delta.y / static_cast<float>(dh);
        ev.tfinger.pressure = 1.0f;
        break;
    case T::PadButtonDown:
    case T::PadButtonUp: {
        const int b = padButtonCode(e.name);
        if (b < 0) return false;
        ev.type = e.type == T::PadButtonDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        ev.cbutton.button = static_cast<Uint8>(b);
        ev.cbutton.state = e.type == T::PadButtonDown ? SDL_PRESSED : SDL_RELEASED;
        break;
    }
    case T::PadAxis: {
        // SDL's stick Y grows downwards and a PlatformEvent's upwards, hence the -1 for both Y
        // axes, matching the negation in poll.
        const struct { const char* name; SDL_GameControllerAxis axis; float sign; } axes[] = {
            {"LeftX", SDL_CONTROLLER_AXIS_LEFTX, 1},   {"LeftY", SDL_CONTROLLER_AXIS_LEFTY, -1},
            {"RightX", SDL_CONTROLLER_AXIS_RIGHTX, 1}, {"RightY", SDL_CONTROLLER_AXIS_RIGHTY, -1},
            {"LeftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1}, {"RightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1}};
        ev.type = SDL_CONTROLLERAXISMOTION;
        bool known = false;
        for (const auto& a : axes) {
            if (e.name != a.name) continue;
            known = true;
            ev.caxis.axis = static_cast<Uint8>(a.axis);
            // LeftY at 0.5 becomes -0.5 * 32767, cut to -16383, which poll turns back into about
            // 0.5. Clamping first keeps values beyond 1 inside the range of Sint16.
            ev.caxis.value = static_cast<Sint16>(std::clamp(e.value * a.sign, -1.0f, 1.0f) * 32767.0f);
        }
        if (!known) return false;
        break;
    }
    case T::FocusLost:
        ev.type = SDL_WINDOWEVENT;
        ev.window.windowID = windowId;
        ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        break;
    }
    // SDL_PushEvent returns 0 when an event filter drops the event and a negative number on
    // failure; both count as not sent.
    return SDL_PushEvent(&ev) == 1;
}

// Calls the sink from inside the loop, in queue order. Quit and the fullscreen toggle are returned
// instead and left to the caller; poll does not change the window itself.
SdlWindow::PollResult SdlWindow::poll(const std::function<void(const PlatformEvent&)>& sink) {
    PollResult result;
    int ww = 1, wh = 1, dw = 1, dh = 1;
    // The sizes are read once per call, so a resize met in the queue affects the scale only from
    // the next poll on.
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableSize(dw, dh);
    // Mouse positions come in window units; the UI works in drawable pixels.
    const Vec2 scale{static_cast<float>(dw) / std::max(1, ww), static_cast<float>(dh) / std::max(1, wh)};
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // A fresh event each time round, so fields that a case leaves alone hold their defaults
        // and not the previous event's values.
        PlatformEvent e;
        switch (ev.type) {
        // The loop goes on after a quit, so events queued behind it still reach the sink.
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
            // Repeats are excluded, or holding the keys would ask for a toggle again and again.
            // Only the first press is kept from the sink; the key's release still arrives there as
            // an ordinary KeyUp.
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
            // SDL gives this id to mouse events it makes from touches. The touch itself arrives as
            // a finger event, so passing both on would count it twice.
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
            // A flipped wheel reports the opposite sign, so it is negated: a flipped -1 is passed
            // on as 1.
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
            // SDL also queues this event for pads already connected at start, so open need not
            // look for them. Here "which" is a device index, while on removal it is an instance
            // id, hence the comparison through the joystick below.
            if (auto* pad = SDL_GameControllerOpen(ev.cdevice.which)) pads_.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = pads_.begin(); it != pads_.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == ev.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    pads_.erase(it);
                    e.type = PlatformEvent::Type::FocusLost; // let go of what the pad held
                    sink(e);
                    // The erase has invalidated the iterator, so the search must stop before it is
                    // advanced.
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
            // The raw value can be -32768, which divided by 32767 lies just below -1; the clamp
            // brings it back to -1.
            const float v = std::clamp(static_cast<float>(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
            e.type = PlatformEvent::Type::PadAxis;
            switch (ev.caxis.axis) {
            case SDL_CONTROLLER_AXIS_LEFTX: e.name = "LeftX"; e.value = v; break;
            case SDL_CONTROLLER_AXIS_LEFTY: e.name = "LeftY"; e.value = -v; break;
            case SDL_CONTROLLER_AXIS_RIGHTX: e.name = "RightX"; e.value = v; break;
            case SDL_CONTROLLER_AXIS_RIGHTY: e.name = "RightY"; e.value = -v; break;
            // A trigger's range is 0 to 1, so a negative reading counts as released.
            case SDL_CONTROLLER_AXIS_TRIGGERLEFT: e.name = "LeftTrigger"; e.value = std::max(0.0f, v); break;
            case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: e.name = "RightTrigger"; e.value = std::max(0.0f, v); break;
            default: break;
            }
            // An axis not listed above has left the name empty and is dropped.
            if (!e.name.empty()) sink(e);
            break;
        }
        default: break;
        }
    }
    return result;
}

} // namespace fl
