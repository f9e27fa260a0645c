#pragma once
// The analytics object: starts analytics on its first frame and sends one
// test design event ("eventName", value 50). It survives scene loads and is
// kept once per run: a later copy (the menu entered again, consent given
// again) removes itself without sending anything. No fields.
#include "platform/reflect/Registry.h"

namespace game {

class AnalyticsScript : public fl::Behaviour {
public:
    static void describe(fl::Describe<AnalyticsScript>&) {}
    void awake() override;
    void start() override;
    void onDestroy() override;

    inline static fl::Ref<AnalyticsScript> instance;
};

} // namespace game
