/*
 * Turns window, touch, gamepad and script input into named keys, buttons and axes in one registry.
 * Events reach handle from the window's listener or from deliver; those arriving outside a frame
 * wait in pending_ until beginFrame replays them. handle offers clicks, touches and panel keys to
 * the UI first and gives the game what is not taken. applyKey and updateKeyAxes then expand keys
 * through the DesktopControls tables. Holds are kept by source, so one device letting go does not
 * end another's press.
 */
#include "platform/input/InputSubsystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/DesktopControls.h"
#include "platform/render/RenderSubsystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSubsystem.h"

#include <algorithm>

namespace fl {
namespace {
// Combined with a source number to make a second source for its key axes. This works as long as no
// device source uses this bit itself.
constexpr std::uint64_t kKeyAxisSource = std::uint64_t{1} << 62;
} // namespace

InputSubsystem::InputSubsystem(Engine& engine, RenderSubsystem* window) : engine_(engine), window_(window) {
    engine_.setScriptInput(this);
    // Without a window there is no listener, and events come through deliver instead.
    if (window_) listener_ = window_->addEventListener([this](const PlatformEvent& e) { handle(e); });
}

InputSubsystem::~InputSubsystem() {
    if (window_ && listener_) window_->removeEventListener(listener_);
    // Cleared only while it still points here, so a subsystem that has taken over since keeps its
    // place.
    if (engine_.scriptInput() == this) engine_.setScriptInput(nullptr);
}

InputSubsystem* InputSubsystem::current() { return Engine::currentSubsystem<InputSubsystem>(); }

// The order matters: the registry enters the frame first, or handle would queue the replayed
// events again. The sums of the last frame are zeroed next, and the waiting events come last so
// that their movement counts for this frame.
void InputSubsystem::beginFrame() {
    registry_.beginFrame(engine_.clock().frameCount);
    scroll_ = 0;
    mouseMove_ = {0, 0};
    for (const char* a : {"Mouse X", "Mouse Y", "h2", "v2", "Mouse ScrollWheel"}) registry_.setAxis(a, 0, input_source::kMouse);
    // A touch that ended stays listed for the rest of its frame so the game can see the Ended
    // phase, and goes here at the start of the next.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // The look stick turns by its deflection a 60th of a second: a frame
    // twice as long turns twice as far, so a held stick turns as fast at
    // 15 frames a second as at 60.
    for (const auto& [axis, v] : padLook_) registry_.setAxis(axis, v * stickFrameShare(), input_source::kGamepad);
    // Moved out before the loop, because handle can append to pending_ and would upset a loop
    // running over it.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& e : pending) handle(e);
}

void InputSubsystem::endFrame() { registry_.endFrame(); }

// A frame of 1/60 s gives 1 and one of 1/15 s gives 4. The cap of 10 is reached at 1/6 s, so a
// long stall does not spin the view further. Unscaled time keeps the look speed apart from slow
// motion.
float InputSubsystem::stickFrameShare() const {
    constexpr float kReferenceFrameRate = 60.0f;
    return std::clamp(engine_.clock().unscaledDeltaTime * kReferenceFrameRate, 0.0f, 10.0f);
}

void InputSubsystem::sceneLoaded(const Json&) {
    // Presses on the old scene's controls end with it.
    for (auto& [finger, f] : fingers_) f.ui = false;
}

// Events measure y from the top and the game from the bottom: on a screen 720 high, y 100 becomes
// 620.
Vec2 InputSubsystem::mousePosition() const { return {mouse_.x, static_cast<float>(Screen::height()) - mouse_.y}; }
bool InputSubsystem::mouseButton(int b) const { return b >= 0 && b < 3 && mouseButtons_[static_cast<std::size_t>(b)].held(); }
bool InputSubsystem::mouseButtonDown(int b) const {
    return b >= 0 && b < 3 && mouseButtons_[static_cast<std::size_t>(b)].wentDown(registry_.frame());
}
bool InputSubsystem::mouseButtonUp(int b) const {
    return b >= 0 && b < 3 && mouseButtons_[static_cast<std::size_t>(b)].wentUp(registry_.frame());
}

void InputSubsystem::updateKeyAxes(std::uint64_t source) {
    std::map<std::string, float> sums;
    // Names each axis with a zero first, so letting go of the last key publishes 0 and does not
    // leave the old value standing.
    for (const auto& b : DesktopControls::keyAxes()) sums[b.axis] += 0.0f;
    for (const auto& b : DesktopControls::keyAxes())
        if (heldKeys_[source].count(b.key)) sums[b.axis] += b.value;
    // Keys publish their axes under a source of their own, so a gamepad
    // button standing for a key never zeroes the stick's axes.
    for (const auto& [axis, v] : sums) registry_.setAxis(axis, std::clamp(v, -1.0f, 1.0f), source | kKeyAxisSource);
}

void InputSubsystem::applyKey(const std::string& name, bool down, std::uint64_t source) {
    // The back key closes a full-screen ad first; the game sees neither
    // that press nor its release.
    if (name == "Escape") {
        // backTaken_ remembers by source whose press closed the ad. The matching release is
        // swallowed once and forgotten, so the next press counts again.
        if (!down && backTaken_.erase(source)) return;
        UiSubsystem* ui = UiSubsystem::current();
        if (down && !backTaken_.count(source) && ui && ui->adBack()) {
            backTaken_.insert(source);
            return;
        }
    }
    auto& held = heldKeys_[source];
    // Drops a press of a key already held and a release of one that is not, so the registry gets
    // one call for each change. The sets are kept by source: Q on the keyboard and Q from the
    // gamepad do not disturb each other.
    if (down == (held.count(name) != 0)) return;
    if (down) held.insert(name);
    else held.erase(name);
    if (down) registry_.pressKey(name, source);
    else registry_.releaseKey(name, source);
    for (const auto& b : DesktopControls::keys()) {
        if (b.key != name) continue;
        for (const auto& v : b.buttons) {
            if (down) registry_.pressButton(v, source);
            else registry_.releaseButton(v, source);
        }
    }
    updateKeyAxes(source);
}

// Scripts are left out, so what a script holds outlives a loss of focus. The local records have to
// be emptied along with the registry: a key left in heldKeys_ would make applyKey ignore its next
// press. Touches are marked Ended, not removed, so the game sees them finish.
void InputSubsystem::releaseEverything() {
    for (std::uint64_t s : {input_source::kKeyboard, input_source::kMouse, input_source::kGamepad, input_source::kLeftTrigger,
                            input_source::kRightTrigger})
        for (std::uint64_t k : {s, s | kKeyAxisSource}) registry_.releaseSource(k);
    heldKeys_.erase(input_source::kKeyboard);
    heldKeys_.erase(input_source::kGamepad);
    padLook_.clear();
    for (auto& m : mouseButtons_) m.releaseAll(registry_.frame());
    mouseToGame_ = {};
    mouseToUi_ = false;
    triggers_ = {};
    if (UiSubsystem* ui = UiSubsystem::current()) ui->releaseAll();
    for (Touch& t : touches_) t.phase = TouchPhase::Ended;
    fingers_.clear();
}

bool InputSubsystem::deliver(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    // The next event made is made from here, though the window has not yet
    // reported this one back.
    if (e.type == T::MouseMove || e.type == T::MouseDown || e.type == T::MouseUp) pointerSent_ = e.position;
    // With a real window the event goes through the window and comes back by the listener;
    // otherwise it is handled on the spot.
    if (window_ && window_->windowed()) return window_->injectEvent(e);
    handle(e);
    return true;
}

void InputSubsystem::handle(const PlatformEvent& e) {
    // Between frames there is no current frame to stamp a press with, so the event is kept for the
    // next one.
    if (!registry_.inFrame()) {
        pending_.push_back(e);
        return;
    }
    using T = PlatformEvent::Type;
    UiSubsystem* ui = UiSubsystem::current();
    const std::uint64_t frame = registry_.frame();
    const float screenH = static_cast<float>(Screen::height());
    switch (e.type) {
    case T::KeyDown:
        if (e.repeat) break;
        // Enter and Space answer a panel and the arrows move its focus, as
        // the pad's A and D-pad do; they are not the game's then.
        if ((e.name == "Return" || e.name == "Space") && ui && ui->pressDefault()) break;
        if (ui && arrowOnPanel(*ui, e.name)) break;
        applyKey(e.name, true, input_source::kKeyboard);
        break;
    case T::KeyUp: applyKey(e.name, false, input_source::kKeyboard); break;
    case T::MouseMove:
        mouse_ = pointerSent_ = e.position;
        mouseMove_ += e.delta;
        // A captured pointer is the player's look, and so is one dragged over
        // the game view; a free one on its way to a button looks nowhere.
        if (mouseToGame_[0] || mouseToGame_[1] || Screen::pointerCaptured()) {
            for (const auto& [x, y] : {std::pair{"Mouse X", "Mouse Y"}, std::pair{"h2", "v2"}}) {
                // The axis is set, not added to, from the sum of the frame's moves: two moves of 5
                // pixels count as 10. The sign of y turns because pixels run downwards.
                registry_.setAxis(x, mouseMove_.x / kPixelsPerLookUnit, input_source::kMouse);
                registry_.setAxis(y, -mouseMove_.y / kPixelsPerLookUnit, input_source::kMouse);
            }
        }
        if (ui && mouseToUi_) ui->pointerMove(0, e.position);
        break;
    case T::MouseDown: {
        mouse_ = pointerSent_ = e.position;
        if (e.button < 0 || e.button > 2) break;
        const auto b = static_cast<std::size_t>(e.button);
        // Recorded before the UI is asked, so the raw mouse button reads as down even when a
        // control takes the click.
        mouseButtons_[b].press(input_source::kMouse, frame);
        // A captured pointer is the player's aim, not a cursor: its clicks
        // fire, whatever control happens to lie under where it was left.
        if (e.button == 0 && ui && !Screen::pointerCaptured() && ui->pointerDown(0, e.position)) {
            mouseToUi_ = true;
            break;
        }
        mouseToGame_[b] = true;
        for (const auto& v : DesktopControls::mouseButtons(e.button)) registry_.pressButton(v, input_source::kMouse);
        break;
    }
    case T::MouseUp: {
        mouse_ = pointerSent_ = e.position;
        if (e.button < 0 || e.button > 2) break;
        const auto b = static_cast<std::size_t>(e.button);
        mouseButtons_[b].release(input_source::kMouse, frame);
        // The release goes where the press went, wherever the pointer is by now. A press on the
        // game view that ends over a control still lets go of Attack.
        if (e.button == 0 && mouseToUi_) {
            mouseToUi_ = false;
            if (ui) ui->pointerUp(0, e.position);
        }
        if (mouseToGame_[b]) {
            mouseToGame_[b] = false;
            for (const auto& v : DesktopControls::mouseButtons(e.button)) registry_.releaseButton(v, input_source::kMouse);
        }
        break;
    }
    case T::MouseWheel:
        // Several wheel events in a frame add up: two of 1 notch give 0.2 on the axis, while
        // scroll_ keeps the 2 notches.
        scroll_ += e.value;
        registry_.setAxis("Mouse ScrollWheel", scroll_ * 0.1f, input_source::kMouse);
        break;
    case T::TouchDown: {
        touchSeen_ = true;
        // A new number for each touch, so a finger id that comes round again is not mistaken for
        // the earlier press. The mouse speaks to the UI as pointer 0.
        const int pointer = nextPointer_++;
        const bool taken = ui && ui->pointerDown(pointer, e.position);
        fingers_[e.finger] = {pointer, taken};
        if (!taken)
            touches_.push_back({static_cast<int>(e.finger), {e.position.x, screenH - e.position.y}, {0, 0}, TouchPhase::Began});
        break;
    }
    case T::TouchMove:
    case T::TouchUp: {
        auto it = fingers_.find(e.finger);
        if (it == fingers_.end()) break;
        const Finger f = it->second;
        if (f.ui && ui) {
            if (e.type == T::TouchMove) ui->pointerMove(f.pointer, e.position);
            else ui->pointerUp(f.pointer, e.position);
        } else {
            for (Touch& t : touches_) {
                if (t.fingerId != static_cast<int>(e.finger) || t.phase == TouchPhase::Ended) continue;
                const Vec2 p{e.position.x, screenH - e.position.y};
                // Moves within a frame add up, since beginFrame set the delta to zero.
                t.deltaPosition += p - t.position;
                t.position = p;
                t.phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Moved;
            }
        }
        if (e.type == T::TouchUp) fingers_.erase(it);
        break;
    }
    case T::PadButtonDown:
    case T::PadButtonUp: {
        const bool down = e.type == T::PadButtonDown;
        // A panel can take the press but not the release, so a button held from before the panel
        // appeared is still let go.
        if (down && ui && padOnPanel(*ui, e.name)) break;
        for (const auto& b : DesktopControls::padButtons()) {
            if (b.padButton != e.name) continue;
            for (const auto& v : b.buttons) {
                if (down) registry_.pressButton(v, input_source::kGamepad);
                else registry_.releaseButton(v, input_source::kGamepad);
            }
            for (const auto& k : b.keys) applyKey(k, down, input_source::kGamepad);
        }
        break;
    }
    case T::PadAxis: {
        // Small stick movements are noise.
        const float dead = 0.15f;
        // Beyond the dead zone the value is not rescaled: 0.1 becomes 0, while 0.2 stays 0.2.
        const float v = std::abs(e.value) < dead ? 0.0f : e.value;
        if (e.name == "LeftX" || e.name == "LeftY") {
            // The left stick pushed past half way steps the focus of a panel once.
            const bool x = e.name == "LeftX";
            int& held = stickStep_[x ? 0 : 1];
            // Readings of 0.3, 0.6 and 0.9 give 0, 1 and 1, so the focus moves once; the stick has
            // to come back to half way or less before it moves again that way.
            const int now = e.value > 0.5f ? 1 : e.value < -0.5f ? -1 : 0;
            if (now != held) {
                held = now;
                if (now != 0 && ui) ui->moveFocus(x ? now : 0, x ? 0 : -now);
            }
        }
        const bool look = e.name == "RightX" || e.name == "RightY";
        for (const auto& b : DesktopControls::padAxes())
            if (b.padAxis == e.name)
                for (const auto& a : b.axes) {
                    // Kept without the frame share, because beginFrame publishes it again with the
                    // share of each new frame. A stick held still may send no more events and
                    // would otherwise stop turning the view.
                    if (look) padLook_[a] = v * b.scale;
                    registry_.setAxis(a, v * b.scale * (look ? stickFrameShare() : 1.0f), input_source::kGamepad);
                }
        if (e.name == "LeftTrigger" || e.name == "RightTrigger") {
            const bool right = e.name == "RightTrigger";
            const bool on = e.value > 0.5f;
            bool& state = triggers_[right ? 1 : 0];
            // Acts when the trigger crosses half way, not on each reading. Each trigger has its
            // own source, so letting go of the right one leaves an Attack held by the mouse alone.
            if (on != state) {
                state = on;
                for (const auto& n : DesktopControls::triggerButtons(right)) {
                    const std::uint64_t source = right ? input_source::kRightTrigger : input_source::kLeftTrigger;
                    if (on) registry_.pressButton(n, source);
                    else registry_.releaseButton(n, source);
                }
            }
        }
        break;
    }
    case T::FocusLost: releaseEverything(); break;
    }
}

// The result tells whether the focus move was taken; any other key gives false and goes on to the
// game.
bool InputSubsystem::arrowOnPanel(UiSubsystem& ui, std::string_view way) {
    if (way == "Up") return ui.moveFocus(0, -1);
    if (way == "Down") return ui.moveFocus(0, 1);
    if (way == "Left") return ui.moveFocus(-1, 0);
    if (way == "Right") return ui.moveFocus(1, 0);
    return false;
}

bool InputSubsystem::padOnPanel(UiSubsystem& ui, std::string_view padButton) {
    if (padButton == "A") return ui.pressDefault();
    // The D-pad's "DPadUp" ... "DPadRight" move it as the arrow keys do.
    return padButton.starts_with("DPad") && arrowOnPanel(ui, padButton.substr(4));
}

void InputSubsystem::button(const std::string& name, bool down) {
    if (down) registry_.pressButton(name, input_source::kScript);
    else registry_.releaseButton(name, input_source::kScript);
}

void InputSubsystem::axis(const std::string& name, float value) { registry_.setAxis(name, value, input_source::kScript); }

void InputSubsystem::key(const std::string& name, bool down) { applyKey(name, down, input_source::kScript); }

// Goes straight to the Button without a pointer event, unlike pressOnScreen, which sends a move
// and a click through the usual path.
bool InputSubsystem::click(GameObject& target, std::string& error) {
    Button* b = target.getComponent<Button>();
    if (!b) {
        error = "object '" + target.name() + "' has no Button";
        return false;
    }
    return b->click(error);
}

bool InputSubsystem::elementCentre(const GameObject& target, Vec2& centre, std::string& error) {
    const UiSubsystem* ui = UiSubsystem::current();
    const RectTransform* rt = target.getComponent<RectTransform>();
    Vec4 r;
    if (!ui || !rt || !ui->elementRect(*rt, r)) {
        error = "object '" + target.name() + "' is not on screen";
        return false;
    }
    // The rectangle is a corner and a size: 100, 50, 200, 40 has its centre at 200, 70.
    centre = {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
    return true;
}

bool InputSubsystem::pressOnScreen(GameObject& target, std::string& error) {
    Vec2 at;
    if (!elementCentre(target, at, error)) return false;
    pressAt(at);
    return true;
}

// The move has to come first: deliver sets pointerSent_ to the target, and the click is made
// there.
void InputSubsystem::pressAt(const Vec2& position) {
    pointerMove(position - pointerSent_);
    pointerClick(0);
}

void InputSubsystem::pointerMove(const Vec2& delta) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::MouseMove;
    // Built on the last position sent, not on mouse_, which can lag until the window reports back.
    // Two moves of 10 from 100 thus reach 120, not 110 twice.
    e.position = pointerSent_ + delta;
    e.delta = delta;
    deliver(e);
}

void InputSubsystem::pointerClick(int button) {
    PlatformEvent e;
    e.position = pointerSent_;
    e.button = button;
    // Press and release are sent back to back, so a click holds nothing afterwards.
    for (auto type : {PlatformEvent::Type::MouseDown, PlatformEvent::Type::MouseUp}) {
        e.type = type;
        deliver(e);
    }
}

void InputSubsystem::wheel(float notches) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::MouseWheel;
    e.value = notches;
    deliver(e);
}

// Passes as a keyboard event through handle, so a panel may take it first; key skips that and
// presses under the script source.
void InputSubsystem::deviceKey(const std::string& key, bool down) {
    PlatformEvent e;
    e.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
    e.name = key;
    deliver(e);
}

} // namespace fl
