/*
 * Keeps a health count that damage records lower, with a death flag that this code sets but does
 * not clear.
 */
#include "platform/fpkit/FPDamageHandler.h"

#include "platform/reflect/Registry.h"

namespace fl {

void FPDamageHandler::describe(Describe<FPDamageHandler>& d) {
    d.field("MaxHealth", &FPDamageHandler::MaxHealth)
     .field("CurrentHealth", &FPDamageHandler::CurrentHealth)
     .field("Dead", &FPDamageHandler::Dead)
     .field("DamageCount", &FPDamageHandler::DamageCount);
}

// Replaces any CurrentHealth set before awake.
void FPDamageHandler::awake() { CurrentHealth = MaxHealth; }

void FPDamageHandler::Damage(const FPDamageInfo& info) {
    LastDamage = info;
    // Records are still counted and subtracted after death, so health can go below 0.
    ++DamageCount;
    CurrentHealth -= info.damage;
    if (CurrentHealth <= 0.0f && !Dead) Dead = true;
}

} // namespace fl
