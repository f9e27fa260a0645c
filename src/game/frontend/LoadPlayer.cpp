/*
 * Applies the active character to this object in start, in one of two ways. With isMaterial off it
 * shows one model out of a list; with it on it swaps one material of the object's renderer.
 * Variants count from 1 and list entries from 0, so variant 2 uses entry 1.
 */
#include "game/frontend/LoadPlayer.h"

#include "game/state/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void LoadPlayer::describe(fl::Describe<LoadPlayer>& d) {
    d.field("isMaterial", &LoadPlayer::isMaterial)
     .field("isSkinMesh", &LoadPlayer::isSkinMesh)
     .field("MaterialLayerNumber", &LoadPlayer::MaterialLayerNumber)
     .field("materialToRender", &LoadPlayer::materialToRender)
     .field("objectsToRender", &LoadPlayer::objectsToRender);
}

void LoadPlayer::start() {
    const int character = GameConstants::activeCharacter;
    fl::log::debug("Start:character: ", character);
    const auto entry = static_cast<std::size_t>(character - 1);
    if (!isMaterial) {
        // All models are hidden before the check, so a variant without a model leaves none
        // showing.
        for (auto& o : objectsToRender) o->setActive(false);
        if (character < 1 || entry >= objectsToRender.size()) {
            fl::log::error("LoadPlayer on ", gameObject().path(), ": no model for variant ", character);
            return;
        }
        objectsToRender[entry]->setActive(true);
        return;
    }
    auto* renderer = gameObject().getComponent<fl::MeshRenderer>();
    if (!renderer) {
        fl::log::error("LoadPlayer on ", gameObject().path(), ": no renderer to change");
        return;
    }
    // The tests for values below 1 and below 0 are needed because a negative number cast to size_t
    // becomes a huge index.
    if (character < 1 || entry >= materialToRender.size() || MaterialLayerNumber < 0 ||
        static_cast<std::size_t>(MaterialLayerNumber) >= renderer->materials.size()) {
        fl::log::error("LoadPlayer on ", gameObject().path(), ": no material for variant ", character, " in slot ",
                       MaterialLayerNumber);
        return;
    }
    // The whole list is copied, changed in one slot and assigned back, so the other slots keep
    // their materials.
    mats = renderer->materials;
    mats[static_cast<std::size_t>(MaterialLayerNumber)] = materialToRender[entry];
    renderer->materials = mats;
}

} // namespace game
