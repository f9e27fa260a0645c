/*
 * Keeps carried items as two parallel lists and searches them by type, or by type and id.
 */
#include "platform/fpkit/PlayerInventory.h"

#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace fl {

void PlayerInventory::describe(Describe<PlayerInventory>& d) {
    d.field("itemTypes", &PlayerInventory::itemTypes)
     .field("itemIds", &PlayerInventory::itemIds)
     .op("tryGiveItem", &PlayerInventory::tryGiveItem);
}

bool PlayerInventory::tryGiveItem(const std::string& type, int id) {
    if (type.empty()) {
        log::warning("inventory: an item without a type was not given");
        return false;
    }
    // Both lists grow together so that entry i stays one item. Items already held are not refused:
    // giving the same one twice makes count return 2.
    itemTypes.push_back(type);
    itemIds.push_back(id);
    return true;
}

int PlayerInventory::count(const std::string& type) const {
    return static_cast<int>(std::count(itemTypes.begin(), itemTypes.end(), type));
}

bool PlayerInventory::hasItem(const std::string& type, int id) const {
    // Scene data fills the lists separately, so a type with no id beside it is skipped.
    for (std::size_t i = 0; i < itemTypes.size(); ++i)
        if (itemTypes[i] == type && i < itemIds.size() && itemIds[i] == id) return true;
    return false;
}

} // namespace fl
