/*
 * Ties each render component type to a text name in the global registry, so code that holds only
 * the name can reach the type; a new component type needs its own line.
 */
#include "platform/render/RenderLibrary.h"

#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SceneLook.h"

namespace fl {

void registerRenderLibrary() {
    Registry& r = Registry::global();
    r.add<Camera>("Camera");
    r.add<Light>("Light");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<LineRenderer>("LineRenderer");
    r.add<ParticleEffect>("ParticleEffect");
    r.add<SceneLook>("SceneLook");
}

} // namespace fl
