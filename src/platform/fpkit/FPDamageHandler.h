#pragma once
// Health of something the framework's weapons can hurt. Each record lowers
// CurrentHealth; the first one that takes it to 0 or below kills (once).
// The last record stays readable for whoever asks who hit it.
//
// Level designer fields:
//   MaxHealth  hit points at the start (100)
#include "platform/core/Behaviour.h"
#include "platform/fpkit/FPDamageInfo.h"

namespace fl {

template <class T> class Describe;

class FPDamageHandler : public Behaviour {
public:
    float MaxHealth = 100.0f;
    float CurrentHealth = 100.0f;
    bool Dead = false;
    FPDamageInfo LastDamage;
    int DamageCount = 0; // records received

    void awake() override;
    void Damage(const FPDamageInfo& info);

    static void describe(Describe<FPDamageHandler>& d);
};

} // namespace fl
