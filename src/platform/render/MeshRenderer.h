#pragma once
// Draws one of the built-in meshes with the object's transform.
// Scene fields: mesh ("Cube", "Sphere", "Capsule", "Cylinder", "Plane",
// "Quad", "Dome", "Cone", "Wedge", "Rock"), materials (list of materials;
// the first is used for the whole mesh, the rest are kept for the game to
// list and swap), castShadows (true: it darkens what lies behind it from
// the sun).
// Code may hand it a mesh of its own (`customMesh`), drawn instead.
#include "platform/core/Behaviour.h"
#include "platform/core/MemberList.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshShape.h"

#include <string>
#include <vector>

namespace fl {

template <class T> class Describe;

class MeshRenderer : public Behaviour {
public:
    MeshShape mesh = MeshShape::Cube;
    std::vector<Material> materials{Material{}};
    bool castShadows = true;
    MeshPtr customMesh; // set by code, never read from files

    static void describe(Describe<MeshRenderer>& d);
    void onEnable() override;
    void onDisable() override;

    // The material drawn (a default white one when the list is empty).
    const Material& material() const;
    Material& material();
    // Replaces material `index` by the library's material `name`; false
    // (logged) when there is no such material or index.
    bool setMaterial(int index, const std::string& name);
    // Operation for scenes and scripts: the first material by name.
    void swapMaterial(std::string name) { setMaterial(0, name); }
    std::vector<std::string> materialNames() const;

    // Every enabled renderer, in the order they were enabled.
    static const MemberList<MeshRenderer>& allRenderers();
};

} // namespace fl
