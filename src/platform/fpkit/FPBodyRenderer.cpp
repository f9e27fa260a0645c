/*
 * Reads and writes the materials of a list of parts as one list, where the index in Parts is the
 * slot number. A caller can take materials(), change entries and hand the list back to
 * setMaterials().
 */
#include "platform/fpkit/FPBodyRenderer.h"

#include "platform/reflect/Registry.h"
#include "platform/render/MeshRenderer.h"

namespace fl {

// MaterialNames is read-only: its setter drops whatever is written.
void FPBodyRenderer::describe(Describe<FPBodyRenderer>& d) {
    d.field("Parts", &FPBodyRenderer::Parts)
     .property<std::vector<std::string>>("MaterialNames", [](const FPBodyRenderer& r) { return r.materialNames(); },
                                         [](FPBodyRenderer&, std::vector<std::string>) {});
}

std::vector<Material> FPBodyRenderer::materials() const {
    std::vector<Material> list;
    for (const auto& part : Parts) {
        const MeshRenderer* r = part ? part->getComponent<MeshRenderer>() : nullptr;
        // A part without a renderer still gets an entry; skipping it would shift the later slots.
        list.push_back(r ? r->material() : Material{});
    }
    return list;
}

void FPBodyRenderer::setMaterials(const std::vector<Material>& list) {
    // The shorter list sets the end: with 5 parts and 3 materials, slots 0 to 2 change.
    for (std::size_t i = 0; i < Parts.size() && i < list.size(); ++i)
        if (GameObject* part = Parts[i].get())
            if (auto* r = part->getComponent<MeshRenderer>()) r->material() = list[i];
}

std::vector<std::string> FPBodyRenderer::materialNames() const {
    std::vector<std::string> names;
    for (const Material& m : materials()) names.push_back(m.name);
    return names;
}

} // namespace fl
