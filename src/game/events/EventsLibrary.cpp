/*
 * Enters the scripted level behaviours into the global registry, pairing each class with a string
 * name. The class comes from the template argument and the name is a separate literal, so the
 * compiler does not notice when the two drift apart. A further behaviour needs both its include
 * above and an add line in the function below.
 */
#include "game/events/EventsLibrary.h"

#include "game/events/AnimationSet.h"
#include "game/events/AxisRotator.h"
#include "game/events/BackLightsEffect.h"
#include "game/events/BgSoundController.h"
#include "game/events/CameraMovement.h"
#include "game/events/ChainBreak.h"
#include "game/events/CraneAnimations.h"
#include "game/events/DestinationPoint.h"
#include "game/events/DirectionArrowAnim.h"
#include "game/events/EnemyFollowCamera.h"
#include "game/events/Footsteps.h"
#include "game/events/MyWayPoint.h"
#include "game/events/Obstacles.h"
#include "game/events/OrbitCam.h"
#include "game/events/RotateAround.h"
#include "game/events/SceneMusic.h"
#include "game/events/SirenScript.h"
#include "game/events/SmoothFollow.h"
#include "game/events/StraightTraffic.h"
#include "game/events/StraightTram.h"
#include "game/events/Traffic.h"
#include "platform/reflect/Registry.h"

namespace game {

void registerEventsLibrary() {
    // Bound by reference, so the entries land in the one global registry and not in a local copy.
    auto& r = fl::Registry::global();
    // The class name starts with a small letter although its header is EnemyFollowCamera.h; the
    // registered string follows the class.
    r.add<enemyFollowCamera>("enemyFollowCamera");
    r.add<SmoothFollow>("SmoothFollow");
    r.add<DestinationPoint>("DestinationPoint");
    r.add<Obstacles>("Obstacles");
    r.add<AnimationSet>("AnimationSet");
    r.add<ChainBreak>("ChainBreak");
    r.add<CraneAnimations>("CraneAnimations");
    r.add<Traffic>("Traffic");
    r.add<StraightTraffic>("StraightTraffic");
    r.add<StraightTram>("StraightTram");
    r.add<MyWayPoint>("MyWayPoint");
    r.add<AxisRotator>("AxisRotator");
    r.add<CameraMovement>("CameraMovement");
    r.add<OrbitCam>("OrbitCam");
    r.add<SirenScript>("SirenScript");
    r.add<BackLightsEffect>("BackLightsEffect");
    r.add<DirectionArrowAnim>("DirectionArrowAnim");
    r.add<RotateAround>("RotateAround");
    r.add<BgSoundController>("BgSoundController");
    r.add<SceneMusic>("SceneMusic");
    r.add<Footsteps>("Footsteps");
}

} // namespace game
