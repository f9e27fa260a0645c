/*
 * Turns pointer presses into clicks and tints the button's image to match its state. pointerDown
 * and pointerUp keep pressed_ and pass a completed press to click, which scripts can also call
 * directly. click checks the button's state, then runs the sound hook, the listeners and the
 * bindings in that order. The hook is shared by all buttons.
 */
#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Image.h"

namespace fl {
namespace {
// A static inside the function is built on first use, so the hook can be installed at any point
// during startup.
Button::ClickSoundHook& clickHook() {
    static Button::ClickSoundHook hook;
    return hook;
}
} // namespace

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("clickSound", &Button::clickSound)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
}

void Button::setClickSoundHook(ClickSoundHook hook) { clickHook() = std::move(hook); }

bool Button::click(std::string& error) {
    if (!isActiveAndEnabled()) {
        error = "button '" + gameObject().name() + "' is not active";
        return false;
    }
    if (!interactable) {
        error = "button '" + gameObject().name() + "' is not interactable";
        return false;
    }
    // Calling an empty std::function throws, so a hook that was not installed is skipped.
    if (clickHook()) clickHook()(*this);
    // Copies: a reaction may add listeners or destroy this button.
    const auto listeners = listeners_;
    const auto bindings = onClick;
    for (const auto& l : listeners) World::guarded(*this, "onClick", l);
    for (const auto& b : bindings) {
        std::string why;
        // A failed binding does not end the loop, and click still returns true.
        if (!b.invoke(why)) log::error(gameObject().name(), ": onClick: ", why);
    }
    return true;
}

// Disabled takes precedence over pressed, so a button switched off while held shows disabledColor.
void Button::drawUi(UiDrawContext&) {
    // The look is the Image on this object; the button only tints it.
    if (Image* image = gameObject().getComponent<Image>())
        image->setTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::pointerDown(const PointerEvent&) { pressed_ = interactable; }

void Button::pointerUp(const PointerEvent&, bool inside) {
    const bool wasPressed = pressed_;
    // Cleared before the click, so listeners already see pressed() as false. A release outside
    // clears it too but does not click.
    pressed_ = false;
    if (wasPressed && inside && interactable) {
        std::string error;
        click(error);
    }
}

} // namespace fl
