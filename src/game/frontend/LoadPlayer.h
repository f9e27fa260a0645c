#pragma once
// Applies the chosen variant (GameConstants.activeCharacter, 1 or 2) on its
// first frame, by model or by material:
//   model mode     every entry of objectsToRender off, then entry
//                  activeCharacter - 1 on;
//   material mode  slot MaterialLayerNumber of this object's renderer gets
//                  materialToRender entry activeCharacter - 1.
// Both lists need an entry per variant; a variant without one, or a slot
// the renderer lacks, is reported and changes nothing.
//
// Scene fields: isMaterial (false: switch models), isSkinMesh (the renderer
// is a skinned character; the engine draws both kinds with MeshRenderer),
// MaterialLayerNumber, materialToRender, objectsToRender.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <vector>

namespace fl {
template <class T> class Describe;
} // namespace fl

namespace game {

class LoadPlayer : public fl::Behaviour {
public:
    bool isMaterial = false;
    bool isSkinMesh = false;
    std::int32_t MaterialLayerNumber = 0;
    std::vector<fl::Material> materialToRender;
    std::vector<fl::Ref<fl::GameObject>> objectsToRender;
    // Working copy of the renderer's materials.
    std::vector<fl::Material> mats;

    static void describe(fl::Describe<LoadPlayer>& d);
    void start() override;
};

} // namespace game
