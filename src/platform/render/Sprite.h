#pragma once
// A picture that UI images and the immediate-mode interface draw: a texture
// (or part of it) with the file it came from. In scene files a sprite is
// the path of an image under assets/ ("textures/crosshair.png") or null.
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/render/Texture.h"

#include <string>

namespace fl {

struct Sprite {
    TexturePtr texture;
    // Part of the texture in texels (x, y from the top left, width, height);
    // zero size means the whole texture.
    Vec4 rect{0, 0, 0, 0};

    explicit operator bool() const { return texture != nullptr; }
    bool operator==(const Sprite& o) const { return texture == o.texture && rect == o.rect; }
    // Size in texels.
    Vec2 size() const;
    // Texture coordinates (u0, v0, u1, v1) of the rect.
    Vec4 uv() const;

    static Sprite of(TexturePtr texture) { return Sprite{std::move(texture), {0, 0, 0, 0}}; }
};

// Loads images under the engine's assets/ folder once and shares them.
class TextureCache {
public:
    // `relative` is a path under assets/; absolute paths are refused so a
    // scene cannot reach outside the game's data.
    static TexturePtr get(const std::string& relative, std::string& error);
    static void clear();
};

template <>
struct FieldCodec<Sprite> {
    static bool read(const Json& j, Sprite& v, LoadContext&, std::string& e);
    static Json write(const Sprite& v, WriteContext&);
};

template <>
struct FieldCodec<TexturePtr> {
    static bool read(const Json& j, TexturePtr& v, LoadContext&, std::string& e);
    static Json write(const TexturePtr& v, WriteContext&);
};

} // namespace fl
