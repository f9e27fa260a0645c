#include "platform/fpkit/FpKitLibrary.h"

#include "platform/fpkit/PlayerInventory.h"
#include "platform/fpkit/WeaponHandler.h"
#include "platform/reflect/Registry.h"

namespace fl {

void registerFpKitLibrary() {
    Registry::global().add<PlayerInventory>("PlayerInventory");
    Registry::global().add<WeaponHandler>("WeaponHandler");
}

} // namespace fl
