/*
 * Enters the UI component types in the global registry, each under a fixed name. Run it before
 * looking a type up there by name; a new UI component needs its own line here.
 */
#include "platform/ui/UiLibrary.h"

#include "platform/reflect/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MinimapView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPanel.h"

namespace fl {

void registerUiLibrary() {
    Registry& r = Registry::global();
    r.add<Canvas>("Canvas");
    r.add<RectTransform>("RectTransform");
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<Slider>("Slider");
    r.add<Button>("Button");
    r.add<MinimapView>("MinimapView");
    r.add<UiPanel>("UiPanel");
}

} // namespace fl
