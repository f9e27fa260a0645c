#pragma once
// The player's body as one renderer with material slots: each slot is the
// first material of one part's MeshRenderer (head, torso, arms, legs ...),
// so the body animator can hide parts by handing the renderer a whole new
// list, slot for slot.
//
// Level designer fields:
//   Parts  the body's part objects, one per slot, each with a MeshRenderer
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

#include <vector>

namespace fl {

template <class T> class Describe;

class FPBodyRenderer : public Behaviour {
public:
    std::vector<Ref<GameObject>> Parts;

    // The material of each slot (a default one for a part without a renderer).
    std::vector<Material> materials() const;
    // Gives slot i material i; extra entries are ignored, missing ones
    // leave their slots as they are.
    void setMaterials(const std::vector<Material>& list);
    int slotCount() const { return static_cast<int>(Parts.size()); }
    // Name of the material in each slot (for dumps and tests).
    std::vector<std::string> materialNames() const;

    static void describe(Describe<FPBodyRenderer>& d);
};

} // namespace fl
