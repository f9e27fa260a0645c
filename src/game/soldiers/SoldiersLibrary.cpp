/*
 * Adds the soldier components to the global type registry, each under a string equal to its class
 * name. EnemyAIBase has an entry of its own beside EnemyAI, EnemyAICrouch and EnemyAIPOSChanger.
 * The names are available only once registerSoldiersLibrary() has run, so it must come before
 * anything that looks one of them up.
 */
#include "game/soldiers/SoldiersLibrary.h"

#include "game/soldiers/AimScript.h"
#include "game/soldiers/ColliderDetection.h"
#include "game/soldiers/Enemy.h"
#include "game/soldiers/EnemyAI.h"
#include "game/soldiers/EnemyAICrouch.h"
#include "game/soldiers/EnemyAIPOSChanger.h"
#include "game/soldiers/FriendAI.h"
#include "game/soldiers/HostageFollow.h"
#include "game/soldiers/IKHandling.h"
#include "game/soldiers/MyLookAt.h"
#include "game/soldiers/PlayerDetect.h"
#include "game/soldiers/SoldierRig.h"
#include "platform/reflect/Registry.h"

namespace game {

void registerSoldiersLibrary() {
    auto& r = fl::Registry::global();
    r.add<EnemyAIBase>("EnemyAIBase");
    r.add<EnemyAI>("EnemyAI");
    r.add<EnemyAICrouch>("EnemyAICrouch");
    r.add<EnemyAIPOSChanger>("EnemyAIPOSChanger");
    r.add<ColliderDetection>("ColliderDetection");
    r.add<PlayerDetect>("PlayerDetect");
    r.add<Enemy>("Enemy");
    r.add<AimScript>("AimScript");
    r.add<FriendAI>("FriendAI");
    r.add<HostageFollow>("HostageFollow");
    r.add<IKHandling>("IKHandling");
    r.add<MyLookAt>("MyLookAt");
    r.add<SoldierRig>("SoldierRig");
}

} // namespace game
