/*
 * Keeps the list of enabled renderers and the materials each one carries. onEnable and onDisable
 * join and leave one shared list, which allRenderers hands out for reading. setMaterial copies a
 * library entry into a slot, so replacing that entry later leaves the renderer as it was.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace fl {
namespace {
MemberList<MeshRenderer>& renderers() {
    static MemberList<MeshRenderer> r;
    return r;
}
} // namespace

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field("mesh", &MeshRenderer::mesh)
        .field("materials", &MeshRenderer::materials)
        .field("castShadows", &MeshRenderer::castShadows)
        .op("swapMaterial", &MeshRenderer::swapMaterial);
}

void MeshRenderer::onEnable() { renderers().add(*this); }
void MeshRenderer::onDisable() { renderers().remove(*this); }
const MemberList<MeshRenderer>& MeshRenderer::allRenderers() { return renderers(); }

const Material& MeshRenderer::material() const {
    static const Material plain{};
    return materials.empty() ? plain : materials.front();
}

// Unlike the const form, which leaves an empty list empty, this adds a default material so that
// the caller's changes are kept.
Material& MeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}

bool MeshRenderer::setMaterial(int index, const std::string& name) {
    const Material* m = MaterialLibrary::find(name);
    if (!m) {
        log::warning(gameObject().name(), ": no material named '", name, "'");
        return false;
    }
    if (index < 0 || index > static_cast<int>(materials.size())) {
        log::warning(gameObject().name(), ": no material slot ", index);
        return false;
    }
    // An index one past the end appends: with two materials, 2 adds a third and 3 is refused.
    if (index == static_cast<int>(materials.size())) materials.push_back(*m);
    else materials[static_cast<std::size_t>(index)] = *m;
    return true;
}

std::vector<std::string> MeshRenderer::materialNames() const {
    std::vector<std::string> out;
    for (const auto& m : materials) out.push_back(m.name);
    return out;
}

} // namespace fl
