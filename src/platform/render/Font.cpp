/*
 * Reads a TrueType file with stb_truetype, answers metric queries for text layout and rasterises
 * glyphs on demand into one shared atlas. load() is the way to get a usable Font, because the
 * constructor only makes an empty one. Metrics are cached in font units and scaled per call, while
 * pictures are cached per code point and pixel size. When the atlas fills up, glyph() empties it
 * and raises the generation, which callers compare to notice that earlier lookups are stale.
 */
#include "platform/render/Font.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fl {

namespace {
// Glyphs of every size share one atlas; 1024 x 1024 holds several hundred
// HUD-sized glyphs.
constexpr int kAtlasSize = 1024;
} // namespace

// stbtt_fontinfo keeps a pointer into the file's bytes, so bytes must stay unchanged for as long
// as info is used.
struct Font::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Divides the pixel height by ascent minus descent. With ascent 1900 and descent -500, 24
    // pixels give a scale of 0.01 and an ascent of 19 pixels.
    float scaleFor(float px) const { return stbtt_ScaleForPixelHeight(&info, px); }
};

Font::Font() : data_(std::make_unique<Data>()), atlas_(std::make_shared<Texture>(kAtlasSize, kAtlasSize, 1)) {
    atlas_->setSource("font atlas");
}
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read font '" + path + "'";
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->data_->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* b = f->data_->bytes.data();
    // An empty file gets -1 here because the offset lookup reads the leading bytes.
    const int offset = f->data_->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(b, 0);
    if (offset < 0 || !stbtt_InitFont(&f->data_->info, b, offset)) {
        error = "'" + path + "' is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->data_->info, &f->data_->ascent, &f->data_->descent, &f->data_->lineGap);
    return f;
}

std::shared_ptr<Font> Font::defaultFont() {
    static std::shared_ptr<Font> font;
    static bool tried = false;
    // The search runs once per process, so a failure stays null. The engine must already exist at
    // the first call for a shipped font to be considered.
    if (font || tried) return font;
    tried = true;
    std::vector<std::string> candidates;
    if (Engine::has() && !Engine::current().options().dataDir.empty())
        candidates.push_back(Engine::current().options().dataDir + "/assets/fonts/DejaVuSans.ttf");
    candidates.push_back(FL_DEFAULT_FONT);
    std::string error;
    for (const auto& path : candidates) {
        if (!std::filesystem::exists(path)) continue;
        font = load(path, error);
        if (font) return font;
    }
    log::error("no UI font: install fonts-dejavu-core (", FL_DEFAULT_FONT, ")", error.empty() ? "" : ": ", error);
    return font;
}

float Font::ascent(float px) const { return data_->ascent * data_->scaleFor(px); }
float Font::descent(float px) const { return data_->descent * data_->scaleFor(px); }
float Font::lineGap(float px) const { return data_->lineGap * data_->scaleFor(px); }

// One cached entry serves every pixel size, since scaling happens on return.
float Font::advance(char32_t cp, float px) const {
    auto it = advances_.find(cp);
    if (it == advances_.end()) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&data_->info, static_cast<int>(cp), &adv, &lsb);
        it = advances_.emplace(cp, adv).first;
    }
    return it->second * data_->scaleFor(px);
}

float Font::kerning(char32_t a, char32_t b, float px) const {
    // The left character fills the high 32 bits, so "AV" and "VA" are separate entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(a) << 32) | b;
    auto it = kerning_.find(key);
    if (it == kerning_.end())
        it = kerning_.emplace(key, stbtt_GetCodepointKernAdvance(&data_->info, static_cast<int>(a), static_cast<int>(b))).first;
    return it->second * data_->scaleFor(px);
}

bool Font::hasGlyph(char32_t cp) const { return stbtt_FindGlyphIndex(&data_->info, static_cast<int>(cp)) != 0; }

// The returned reference survives later insertions but not an atlas restart, which clears the map.
const Font::Glyph& Font::glyph(char32_t cp, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    const std::uint64_t key = (static_cast<std::uint64_t>(cp) << 16) | static_cast<std::uint64_t>(pixelSize & 0xFFFF);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const float scale = data_->scaleFor(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&data_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    Glyph g;
    g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    if (w > 0 && h > 0 && w < kAtlasSize - 2 && h < kAtlasSize - 2) {
        // Glyphs fill shelves from left to right with a one-pixel gap, which keeps linear
        // filtering from picking up neighbours. At shelfX_ 1000 a glyph 30 wide needs 1031, so it
        // opens a new shelf below the tallest glyph of the current one.
        if (shelfX_ + w + 1 > kAtlasSize) {
            shelfX_ = 1;
            shelfY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + 1 > kAtlasSize) {
            // Full: start again. Text drawn later this frame re-rasterises.
            glyphs_.clear();
            auto px = atlas_->mutablePixels();
            std::fill(px.begin(), px.end(), std::uint8_t{0});
            shelfX_ = shelfY_ = 1;
            shelfHeight_ = 0;
            ++generation_;
        }
        auto px = atlas_->mutablePixels();
        stbtt_MakeCodepointBitmap(&data_->info, px.data() + shelfY_ * kAtlasSize + shelfX_, w, h, kAtlasSize, scale, scale,
                                  static_cast<int>(cp));
        atlas_->touch();
        const float s = static_cast<float>(kAtlasSize);
        g.uv = {shelfX_ / s, shelfY_ / s, (shelfX_ + w) / s, (shelfY_ + h) / s};
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
    }
    // Stored last, so that a restart above cannot wipe the new entry.
    return glyphs_.emplace(key, g).first->second;
}

} // namespace fl
