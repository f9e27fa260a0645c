#pragma once
// A pressable control. A click (pressed and released over it, or a script's
// `click`) plays the click sound hook, then calls the listeners added in
// code, then the scene's bindings in order. The Image on the same object is
// its look, tinted by normalColor, pressedColor while held and
// disabledColor when not interactable.
//
// Scene fields: interactable (true), onClick (list of bindings, see
// ButtonBinding.h), clickSound (an object the click sound hook plays, or
// null), normalColor, pressedColor, disabledColor.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/ButtonBinding.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiGraphic.h"

#include <functional>
#include <string>
#include <vector>

namespace fl {

template <class T> class Describe;

class Button : public Behaviour, public UiGraphic, public PointerHandler {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;
    Ref<GameObject> clickSound;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void describe(Describe<Button>& d);

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    // Clicks the button as a press and release would. False with `error`
    // when it is not active or not interactable; binding failures are
    // logged and the remaining bindings still run.
    bool click(std::string& error);
    bool pressed() const { return pressed_; }

    // Plays the click sound: the audio module installs it. Called with the
    // button before its listeners on every click.
    using ClickSoundHook = std::function<void(Button&)>;
    static void setClickSoundHook(ClickSoundHook hook);

    void drawUi(UiDrawContext& context) override;
    bool acceptsPointer() const override { return true; }
    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e, bool inside) override;

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
};

} // namespace fl
