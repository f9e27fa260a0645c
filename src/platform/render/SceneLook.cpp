/*
 * On enable, takes a copy of the renderer's current settings, writes the look fields over it and
 * hands the copy back, so that whatever else the settings hold survives.
 */
#include "platform/render/SceneLook.h"

#include "platform/core/Engine.h"
#include "platform/reflect/Registry.h"
#include "platform/render/RenderSubsystem.h"

namespace fl {

void SceneLook::describe(Describe<SceneLook>& d) {
    d.field("ambient", &SceneLook::ambient)
        .field("skyTop", &SceneLook::skyTop)
        .field("skyHorizon", &SceneLook::skyHorizon)
        .field("fog", &SceneLook::fog)
        .field("fogColor", &SceneLook::fogColor)
        .field("fogStart", &SceneLook::fogStart)
        .field("fogEnd", &SceneLook::fogEnd);
}

RenderSettings SceneLook::appliedTo(RenderSettings s) const {
    s.ambient = ambient;
    s.skyTop = skyTop;
    s.skyHorizon = skyHorizon;
    s.fog = fog;
    s.fogColor = fogColor;
    s.fogStart = fogStart;
    s.fogEnd = fogEnd;
    return s;
}

void SceneLook::onEnable() {
    // With no engine, or no render subsystem in it, the look is skipped and not tried again until
    // the next enable.
    if (!Engine::has()) return;
    if (RenderSubsystem* render = Engine::current().subsystem<RenderSubsystem>())
        render->setSettings(appliedTo(render->settings()));
}

} // namespace fl
