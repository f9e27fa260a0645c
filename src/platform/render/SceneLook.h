#pragma once
// Sets the scene-wide look (ambient light, sky gradient, fog) when its object
// is switched on, so that places sharing one scene each bring their own
// time of day and weather. Fields as in the scene's "render" settings:
// ambient, skyTop, skyHorizon (colours), fog (on/off), fogColor, fogStart
// and fogEnd (metres from the camera). The last one switched on wins. The
// rest of the renderer's settings stay as the scene and the player set
// them: a place never turns shadows back on that the player turned off.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/RenderSettings.h"

namespace fl {

template <class T> class Describe;

class SceneLook : public Behaviour {
public:
    Color ambient = RenderSettings{}.ambient;
    Color skyTop = RenderSettings{}.skyTop;
    Color skyHorizon = RenderSettings{}.skyHorizon;
    bool fog = false;
    Color fogColor = RenderSettings{}.fogColor;
    float fogStart = RenderSettings{}.fogStart;
    float fogEnd = RenderSettings{}.fogEnd;

    static void describe(Describe<SceneLook>& d);
    void onEnable() override;
    // `base` with this place's look in it.
    RenderSettings appliedTo(RenderSettings base) const;
};

} // namespace fl
