#pragma once
// The HUD's zoom slider: sets the zoom level of the gun in hand
// (0 = the widest of its ZoomFOVLists) and follows it when the mouse wheel
// or a button changes it. Shown only while that gun is zooming.
//
// Scene fields: gunHanddle (the player's weapon handler).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
class Slider;
template <class T> class Describe;
} // namespace fl

namespace game {

class GunHanddle;

class ZoomSlider : public fl::Behaviour {
public:
    fl::Ref<GunHanddle> gunHanddle;

    void start() override;
    void update() override;

    static void describe(fl::Describe<ZoomSlider>& d);

private:
    void picked(float value);
    fl::Ref<fl::Slider> slider_;
    bool following_ = false;
};

} // namespace game
