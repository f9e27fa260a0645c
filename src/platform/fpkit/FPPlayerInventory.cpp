/*
 * Holds carried items as strings and answers whether one is held, bringing each entry to the same
 * "type:id" form before comparing.
 */
#include "platform/fpkit/FPPlayerInventory.h"

#include "platform/reflect/Registry.h"

#include <algorithm>

namespace fl {
namespace {
std::string keyOf(const std::string& type, int id) { return type + ":" + std::to_string(id); }
// "Key" becomes "Key:0" and so equals keyOf("Key", 0), while "Key:2" stays as it is; without this
// a short entry set by a designer would not be found.
std::string normalised(const std::string& item) {
    return item.find(':') == std::string::npos ? item + ":0" : item;
}
} // namespace

void FPPlayerInventory::describe(Describe<FPPlayerInventory>& d) {
    d.field("Items", &FPPlayerInventory::Items).op("TryGiveItem", &FPPlayerInventory::TryGiveItem);
}

bool FPPlayerInventory::HaveItem(const std::string& type, int id) const {
    const std::string key = keyOf(type, id);
    return std::any_of(Items.begin(), Items.end(), [&](const std::string& i) { return normalised(i) == key; });
}

bool FPPlayerInventory::TryGiveItem(std::string type, int id) {
    if (type.empty() || HaveItem(type, id)) return false;
    Items.push_back(keyOf(type, id));
    return true;
}

} // namespace fl
