#pragma once
// Starts analytics on its first frame and sends one test design event
// ("eventName", value 50). No fields.
#include "platform/reflect/Registry.h"

namespace game {

class AnalyticsScript : public fl::Behaviour {
public:
    static void describe(fl::Describe<AnalyticsScript>&) {}
    void start() override;
};

} // namespace game
