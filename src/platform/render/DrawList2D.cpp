/*
 * Collects rectangles, pictures and text for one frame as a flat list of quads in drawing order;
 * nothing is drawn here. Text is laid out first, then each glyph becomes a masked quad cut from
 * the font's atlas. Quads hold raw texture pointers, so the list also holds shared references that
 * must last until clear. The renderer then asks for the run starts and makes one draw call per
 * run.
 */
#include "platform/render/DrawList2D.h"

#include <cmath>

namespace fl {

void DrawList2D::clear() {
    quads_.clear();
    keep_.clear();
}

void DrawList2D::rect(const Vec4& r, const Color& color) {
    if (color.w <= 0.0f || r.z <= 0 || r.w <= 0) return;
    quads_.push_back(Quad2D{r, {0, 0, 1, 1}, color, nullptr, false});
}

void DrawList2D::image(const Vec4& r, const TexturePtr& texture, const Color& tint, const Vec4& uv) {
    if (tint.w <= 0.0f || r.z <= 0 || r.w <= 0) return;
    if (!texture) { rect(r, tint); return; }
    // Only the last kept texture is compared: repeats in a row cost one reference, and a texture
    // that returns later is simply kept twice.
    if (keep_.empty() || keep_.back() != texture) keep_.push_back(texture);
    quads_.push_back(Quad2D{r, uv, tint, texture.get(), texture->channels() == 1});
}

TextLayoutResult DrawList2D::text(Font& font, std::string_view utf8, const Vec4& box, const TextStyle& style,
                                  const Color& color) {
    // Glyphs are drawn at whole pixel sizes and on whole pixels, so text stays sharp.
    TextStyle s = style;
    s.pixelSize = std::max(1.0f, std::round(style.pixelSize));
    TextLayoutResult layout = layoutText(font, utf8, box, s);
    glyphs(font, layout, static_cast<int>(s.pixelSize), color);
    return layout;
}

void DrawList2D::glyphs(Font& font, const TextLayoutResult& layout, int px, const Color& color) {
    if (color.w <= 0.0f) return;
    const int generation = font.atlasGeneration();
    for (const auto& g : layout.glyphs) {
        if (g.codepoint == U' ') continue;
        const Font::Glyph& img = font.glyph(g.codepoint, px);
        if (img.size.x <= 0) continue;
        if (font.atlasGeneration() != generation) break; // atlas restarted: drop the rest this frame
        const Vec4 r{std::round(g.pen.x) + img.offset.x, std::round(g.pen.y) + img.offset.y, img.size.x, img.size.y};
        quads_.push_back(Quad2D{r, img.uv, color, font.atlas().get(), true});
    }
    if (keep_.empty() || keep_.back() != font.atlas()) keep_.push_back(font.atlas());
}

std::vector<std::size_t> DrawList2D::runStarts() const {
    // For quads plain, A, plain, B the result is {0, 3}: the first plain quad opens a run, A
    // claims it, the next plain quad joins, and B differs from A.
    std::vector<std::size_t> starts;
    const Texture* bound = nullptr;
    for (std::size_t i = 0; i < quads_.size(); ++i) {
        const Texture* t = quads_[i].texture;
        if (starts.empty()) {
            starts.push_back(i);
            bound = t;
        } else if (t && bound && t != bound) {
            starts.push_back(i);
            bound = t;
        } else if (t && !bound) {
            bound = t; // the run so far was plain colour: it takes this texture
        }
    }
    return starts;
}

} // namespace fl
