#pragma once
// Screen-space drawing for the user interface, the immediate-mode GUI and
// service overlays: textured, tinted rectangles in window pixels (origin at
// the top left, y down), drawn in the order added over the 3D frame.
#include "platform/core/Math.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"

#include <string_view>
#include <vector>

namespace fl {

struct Quad2D {
    Vec4 rect{0, 0, 0, 0};   // x, y, width, height in pixels
    Vec4 uv{0, 0, 1, 1};     // u0, v0, u1, v1
    Color color{1, 1, 1, 1};
    Texture* texture = nullptr; // null: plain colour
    bool alphaMask = false;  // texture holds coverage only (glyphs)
};

class DrawList2D {
public:
    void clear();
    void rect(const Vec4& rect, const Color& color);
    void image(const Vec4& rect, const TexturePtr& texture, const Color& tint, const Vec4& uv = {0, 0, 1, 1});
    // Lays out and adds `text`; returns the layout (for measuring).
    TextLayoutResult text(Font& font, std::string_view utf8, const Vec4& box, const TextStyle& style, const Color& color);
    // Adds the glyphs of a layout made earlier at `pixelSize` (a whole number).
    void glyphs(Font& font, const TextLayoutResult& layout, int pixelSize, const Color& color);

    const std::vector<Quad2D>& quads() const { return quads_; }
    // Where each draw call starts: quads in order, a new call whenever the
    // texture changes. Plain-colour quads join whatever texture is bound, so
    // panels between lines of text cost no call of their own.
    std::vector<std::size_t> runStarts() const;
    std::size_t size() const { return quads_.size(); }

private:
    std::vector<Quad2D> quads_;
    // Keeps textures drawn this frame alive until the frame is shown.
    std::vector<TexturePtr> keep_;
};

} // namespace fl
