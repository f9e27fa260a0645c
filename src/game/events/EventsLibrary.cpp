#include "game/events/EventsLibrary.h"

#include "game/events/AnimationSet.h"
#include "game/events/ChainBreak.h"
#include "game/events/CraneAnimations.h"
#include "game/events/DestinationPoint.h"
#include "game/events/EnemyFollowCamera.h"
#include "game/events/Obstacles.h"
#include "game/events/SmoothFollow.h"
#include "platform/reflect/Registry.h"

namespace game {

void registerEventsLibrary() {
    auto& r = fl::Registry::global();
    r.add<enemyFollowCamera>("enemyFollowCamera");
    r.add<SmoothFollow>("SmoothFollow");
    r.add<DestinationPoint>("DestinationPoint");
    r.add<Obstacles>("Obstacles");
    r.add<AnimationSet>("AnimationSet");
    r.add<ChainBreak>("ChainBreak");
    r.add<CraneAnimations>("CraneAnimations");
}

} // namespace game
