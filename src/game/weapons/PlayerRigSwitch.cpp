/*
 * Makes its own rig the player on waking: the controller's usual player is switched off, the
 * controller's player references move to this rig, and the rig and its controls are switched on.
 */
#include "game/weapons/PlayerRigSwitch.h"

#include "game/mission/GamePlayManager.h"
#include "platform/core/Log.h"
#include "platform/fpkit/PlayerInventory.h"
#include "platform/reflect/Registry.h"

namespace game {

void PlayerRigSwitch::describe(fl::Describe<PlayerRigSwitch>& d) {
    d.field("rig", &PlayerRigSwitch::rig).field("controls", &PlayerRigSwitch::controls);
}

void PlayerRigSwitch::awake() {
    fl::GameObject* own = rig.get();
    GamePlayManager* gpm = GamePlayManager::inScene(gameObject().world());
    if (!own || !gpm) {
        fl::log::warning("PlayerRigSwitch on ", gameObject().name(), ": needs its rig and the mission controller");
        return;
    }
    if (fl::GameObject* usual = gpm->player.get(); usual && usual != own) usual->setActive(false);
    gpm->player.reset(own);
    gpm->currentPlayer.reset(own);
    // The hand-over's kit goes to the rig the player actually holds.
    if (auto* inventory = own->getComponentInChildren<fl::PlayerInventory>(true)) gpm->PI.reset(inventory);
    // Switched on after the controller points to it, so that components waking with the rig
    // already find it as the player. The inventory search above passes true because the rig may
    // still be inactive then.
    own->setActive(true);
    if (fl::GameObject* c = controls.get()) c->setActive(true);
}

} // namespace game
