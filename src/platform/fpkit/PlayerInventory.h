#pragma once
// What the player carries: items, each an item type (a name such as
// "AssaultRifle") and an id within that type. Scripted events give items;
// weapons that name an item can be wielded only while it is carried.
//
// Scene fields: itemTypes and itemIds, the carried items as two lists of
// the same length (entry i of each is one item), empty by default.
#include "platform/core/Behaviour.h"

#include <string>
#include <vector>

namespace fl {

template <class T> class Describe;

class PlayerInventory : public Behaviour {
public:
    std::vector<std::string> itemTypes;
    std::vector<int> itemIds;

    // Adds one item; false (and nothing changes) when the type is empty.
    bool tryGiveItem(const std::string& type, int id);
    // How many items of `type` are carried.
    int count(const std::string& type) const;
    bool hasItem(const std::string& type, int id) const;

    static void describe(Describe<PlayerInventory>& d);
};

} // namespace fl
