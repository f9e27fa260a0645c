#pragma once
// Bullet marks left on what was hit. A mark stays for `lifetime` game
// seconds; past `maxMarks` the oldest goes at once, so a long fight never
// fills the scene with them.
#include "platform/core/Ref.h"

#include <deque>

namespace fl {

class GameObject;

class FPMarkManager {
public:
    static inline int maxMarks = 50;
    static inline float lifetime = 30.0f; // s

    // Takes the object over as a mark.
    static void Add(GameObject& mark);
    // Marks alive now.
    static int count();
    static void clear();

private:
    static std::deque<Ref<GameObject>>& marks();
};

} // namespace fl
