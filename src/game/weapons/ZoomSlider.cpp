/*
 * Ties a slider to the zoom index of the gun in hand, in both directions. A listener set up in
 * start() sends the slider's value to the gun through picked(), and update() writes the gun's
 * index back to the slider, with following_ keeping the second path from setting off the first.
 */
#include "game/weapons/ZoomSlider.h"

#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace game {

void ZoomSlider::describe(fl::Describe<ZoomSlider>& d) { d.field("gunHanddle", &ZoomSlider::gunHanddle); }

void ZoomSlider::start() {
    slider_.reset(getComponent<fl::Slider>());
    if (fl::Slider* s = slider_.get()) {
        s->wholeNumbers = true;
        s->minValue = 0.0f;
        // The slider may outlive this component: the listener asks first.
        s->addListener([self = fl::Ref<ZoomSlider>(this)](float v) {
            if (ZoomSlider* z = self.get()) z->picked(v);
        });
    }
}

void ZoomSlider::picked(float value) {
    if (following_) return;
    const GunHanddle* handler = gunHanddle.get();
    Gun* gun = handler ? handler->CurrentGun.get() : nullptr;
    if (!gun || gun->ZoomFOVLists.empty()) return;
    // Rounded and held inside the list: with four levels, 1.6 picks 2 and 7 picks 3.
    gun->IndexZoom = std::clamp(static_cast<int>(std::lround(value)), 0, static_cast<int>(gun->ZoomFOVLists.size()) - 1);
}

void ZoomSlider::update() {
    fl::Slider* s = slider_.get();
    if (!s) return;
    const GunHanddle* handler = gunHanddle.get();
    const Gun* gun = handler ? handler->CurrentGun.get() : nullptr;
    const bool shown = gun && gun->Active && gun->Zooming && gun->ZoomFOVLists.size() > 1;
    if (s->enabled() != shown) s->setEnabled(shown);
    if (!shown) return;
    following_ = true;
    // The range goes first, so the index is set against this gun's own number of levels.
    s->maxValue = static_cast<float>(gun->ZoomFOVLists.size() - 1);
    s->setValue(static_cast<float>(gun->IndexZoom));
    following_ = false;
}

} // namespace game
