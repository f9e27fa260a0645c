/*
 * Keeps bullet marks in a queue, oldest at the front, and limits them by age and by number.
 */
#include "platform/fpkit/FPMarkManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>

namespace fl {

std::deque<Ref<GameObject>>& FPMarkManager::marks() {
    static std::deque<Ref<GameObject>> list;
    return list;
}

void FPMarkManager::Add(GameObject& mark) {
    auto& list = marks();
    // Marks already gone are dropped first, so they do not use up places under maxMarks.
    std::erase_if(list, [](const Ref<GameObject>& m) { return !m || m->destroying(); });
    list.emplace_back(&mark);
    mark.world().destroy(mark, lifetime);
    // A maxMarks of 0 or less removes even the mark just added.
    while (static_cast<int>(list.size()) > std::max(maxMarks, 0)) {
        if (GameObject* oldest = list.front().get()) oldest->world().destroy(*oldest);
        list.pop_front();
    }
}

int FPMarkManager::count() {
    int n = 0;
    for (const auto& m : marks())
        if (m && !m->destroying()) ++n;
    return n;
}

// Only forgets the marks; their objects stay until their timed destruction.
void FPMarkManager::clear() { marks().clear(); }

} // namespace fl
