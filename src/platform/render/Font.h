#pragma once
// A TrueType font: metrics for text layout (headless runs too) and glyph
// pictures packed into one alpha-only atlas texture, drawn on first use at
// each whole pixel size. The UI's font is DejaVu Sans.
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace fl {

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null with `error` when the file cannot be read as a font.
    static std::shared_ptr<Font> load(const std::string& path, std::string& error);
    // DejaVu Sans: assets/fonts/DejaVuSans.ttf when the game ships one,
    // otherwise the system copy. Null (logged once) when neither exists.
    static std::shared_ptr<Font> defaultFont();

    // Vertical metrics in pixels at `pixelSize` (the height from the
    // lowest descender to the highest ascender). Descent is negative.
    float ascent(float pixelSize) const;
    float descent(float pixelSize) const;
    float lineGap(float pixelSize) const;
    float lineHeight(float pixelSize) const { return ascent(pixelSize) - descent(pixelSize) + lineGap(pixelSize); }
    float advance(char32_t codepoint, float pixelSize) const;
    float kerning(char32_t left, char32_t right, float pixelSize) const;
    bool hasGlyph(char32_t codepoint) const;

    // A glyph's picture in the atlas: texture coordinates and where it sits
    // relative to the pen on the baseline (pixels, y down).
    struct Glyph {
        Vec4 uv{0, 0, 0, 0};
        Vec2 offset{0, 0};
        Vec2 size{0, 0};
    };
    const Glyph& glyph(char32_t codepoint, int pixelSize);
    const TexturePtr& atlas() const { return atlas_; }
    // Bumped when the atlas filled up and was started again; glyphs looked
    // up before are then stale.
    int atlasGeneration() const { return generation_; }

private:
    Font();
    struct Data;
    std::unique_ptr<Data> data_;
    TexturePtr atlas_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    // Font-unit metrics by code point (and pair): the font's own tables are
    // slow to search and the HUD lays out the same letters every frame.
    mutable std::unordered_map<char32_t, int> advances_;
    mutable std::unordered_map<std::uint64_t, int> kerning_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int generation_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

} // namespace fl
