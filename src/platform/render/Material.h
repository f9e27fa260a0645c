#pragma once
// How a mesh surface looks: a colour, an optional texture, whether it is
// see-through (colour alpha blends) and whether it ignores lights. In scene
// files: {"name": "Olive", "color": [0.3, 0.35, 0.2], "texture": null,
//         "transparent": false, "unlit": false}.
// Every named material read from a file joins the MaterialLibrary, so the
// game can swap a renderer's material for another by name.
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/render/Texture.h"

#include <string>
#include <unordered_map>

namespace fl {

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    TexturePtr texture;
    bool transparent = false;
    bool unlit = false;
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
