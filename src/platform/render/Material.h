#pragma once
// How a mesh surface looks: a colour, an optional texture, whether it is
// see-through (colour alpha blends) and whether it ignores lights. In scene
// files: {"name": "Olive", "color": [0.3, 0.35, 0.2], "texture": null,
//         "transparent": false, "unlit": false}
// and optionally
//   "tile": 2        metres of wall or ground one repeat of the texture
//                    covers, projected along the surface (0: the mesh's own
//                    texture coordinates, stretched over each face)
//   "specular": 0.1  strength of the sun's highlight, 0..1
//   "alphaCutoff": 0.5  pixels whose texture alpha is below this are not
//                    drawn (leaves, wire, netting); 0 draws them all
//   "layers": ["textures/grass.png", ...]  up to four ground textures
//                    blended by the mesh's vertex colours (red weighs the
//                    first, green the second, ...), each repeated every
//                    `tile` metres; used by the ground of a level.
// Colours and textures are in sRGB, as painted; lighting is worked out in
// linear light and written back as sRGB.
// Every named material read from a file joins the MaterialLibrary, so the
// game can swap a renderer's material for another by name.
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/render/Texture.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace fl {

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    TexturePtr texture;
    bool transparent = false;
    bool unlit = false;
    float tile = 0.0f;        // metres per texture repeat, 0: mesh coordinates
    float specular = 0.08f;   // 0..1
    float alphaCutoff = 0.0f; // 0..1 of texture alpha
    std::vector<TexturePtr> layers;

    static constexpr std::size_t kMaxLayers = 4;
    // True when `other` draws the same way apart from its colour, so
    // meshes of both can share one draw call.
    bool drawsLike(const Material& other) const;
};

class MaterialLibrary {
public:
    static void add(const Material& material);
    // Null when no material of that name was read.
    static const Material* find(const std::string& name);
    static void clear();

private:
    static std::unordered_map<std::string, Material>& table();
};

template <>
struct FieldCodec<Material> {
    static bool read(const Json& j, Material& v, LoadContext& c, std::string& e);
    static Json write(const Material& v, WriteContext& w);
};

} // namespace fl
