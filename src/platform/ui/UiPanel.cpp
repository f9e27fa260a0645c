/*
 * Turns an object into a panel and finds its default button by name, searching the object itself
 * and then its descendants depth first.
 */
#include "platform/ui/UiPanel.h"

#include "platform/reflect/Registry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace fl {

namespace {
Button* buttonNamed(GameObject& o, const std::string& name) {
    if (o.name() == name)
        if (Button* b = o.getComponent<Button>()) return b;
    for (const auto& child : o.children())
        if (Button* b = buttonNamed(*child, name)) return b;
    return nullptr;
}
} // namespace

void UiPanel::describe(Describe<UiPanel>& d) { d.field("defaultButton", &UiPanel::defaultButton); }

UiPanel& UiPanel::mark(GameObject& root, const std::string& defaultName) {
    UiPanel* panel = root.getComponent<UiPanel>();
    if (!panel) panel = &root.addComponent<UiPanel>();
    // Runs on every call, so marking again replaces the default, and a name without a Button
    // clears it.
    panel->defaultButton.reset(buttonNamed(root, defaultName));
    return *panel;
}

} // namespace fl
