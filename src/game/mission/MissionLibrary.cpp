/*
 * Enters the mission's component types, a few weapon components and the MissionStats counters into
 * the global registry, each under a text name. One call does it all, and it creates no component
 * itself.
 */
#include "game/mission/MissionLibrary.h"

#include "game/mission/BloodSplash.h"
#include "game/mission/DialogScript.h"
#include "game/mission/FpsDisplay.h"
#include "game/mission/GamePlayManager.h"
#include "game/mission/HowTo.h"
#include "game/mission/LevelManager.h"
#include "game/mission/MissionStats.h"
#include "game/mission/OpeningSkip.h"
#include "game/mission/ResultsPanel.h"
#include "game/mission/Timer.h"
#include "game/mission/TypeWriterEffect.h"
#include "game/weapons/CameraShake.h"
#include "game/weapons/MuzzleFire.h"
#include "game/weapons/RaycastAim.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/Registry.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

void registerMissionLibrary() {
    auto& r = fl::Registry::global();
    // The string is what the type is registered under, apart from its C++ identifier. Renaming a
    // class does not change it, and spelling and case count, as in bloodSplash.
    r.add<GamePlayManager>("GamePlayManager");
    r.add<LevelManager>("LevelManager");
    r.add<Timer>("Timer");
    r.add<bloodSplash>("bloodSplash");
    r.add<FpsDisplay>("FpsDisplay");
    r.add<MuzzleFire>("MuzzleFire");
    r.add<RaycastAim>("RaycastAim");
    r.add<CameraShake>("CameraShake");
    r.add<DialogScript>("DialogScript");
    r.add<typeWriterEffect>("typeWriterEffect");
    r.add<HowTo>("HowTo");
    r.add<OpeningSkip>("OpeningSkip");
    r.add<ResultsPanel>("ResultsPanel");
    // MissionStats has only static members, so the lambda passes plain addresses of the counters
    // and no instance is needed.
    r.addStatic("MissionStats", [](fl::StaticDescribe& d) {
        d.field("shotsFired", &MissionStats::shotsFired)
            .field("hits", &MissionStats::hits)
            .field("headShots", &MissionStats::headShots);
    });
}

} // namespace game
