#pragma once
// What the player carries: items named by a type and an id. Weapons that
// name an item can be wielded only while it is carried.
//
// Level designer fields:
//   Items  carried from the start, each "Type" or "Type:id" (id 0 when left out)
#include "platform/core/Behaviour.h"

#include <string>
#include <vector>

namespace fl {

template <class T> class Describe;

class FPPlayerInventory : public Behaviour {
public:
    std::vector<std::string> Items;

    // Adds one item; false (nothing changes) for an empty type or one
    // already carried.
    bool TryGiveItem(std::string type, int id);
    bool HaveItem(const std::string& type, int id) const;

    static void describe(Describe<FPPlayerInventory>& d);
};

} // namespace fl
