/*
 * Turns a text component's fields into glyphs and draws them, keeping the layout between frames in
 * layout_ with the inputs it was made from in key_.
 */
#include "platform/ui/Text.h"

#include "platform/reflect/Registry.h"
#include "platform/render/DrawList2D.h"

#include <algorithm>
#include <cmath>

namespace fl {

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .op("setText", &Text::setText);
}

void Text::drawUi(UiDrawContext& c) {
    FontPtr font = Font::defaultFont();
    if (!font || text.empty()) {
        layout_ = {};
        return;
    }
    // Whole pixel sizes keep glyphs sharp and the atlas small.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * c.scale)));
    LayoutKey key{text, c.rect, px, alignment, wrap, lineSpacing};
    // The early return above empties layout_ but leaves key_, so the same text coming back would
    // still match; the glyph check forces a new layout then.
    if (!(key == key_) || layout_.glyphs.empty()) {
        TextStyle style;
        style.pixelSize = static_cast<float>(px);
        style.anchor = alignment;
        style.wrap = wrap;
        style.lineSpacing = lineSpacing;
        layout_ = layoutText(*font, text, c.rect, style);
        key_ = std::move(key);
    }
    c.list.glyphs(*font, layout_, px, color);
}

} // namespace fl
