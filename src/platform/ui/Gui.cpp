/*
 * Forwards immediate drawing calls to the draw list that begin installs, and ignores them once end
 * has cleared it. The list and the tint are shared by all callers, so a colour set by one stays in
 * force for those that follow until the next begin. The overloads without a style use one default
 * style.
 */
#include "platform/ui/Gui.h"

#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"

namespace fl {
namespace {
DrawList2D* currentList = nullptr;
Color tint{1, 1, 1, 1};

const GuiStyle& defaultStyle() {
    static const GuiStyle s;
    return s;
}
} // namespace

void Gui::begin(DrawList2D& list) {
    currentList = &list;
    // Reset here, so a colour set in an earlier pass or between passes has no effect on this one.
    tint = {1, 1, 1, 1};
}
void Gui::end() { currentList = nullptr; }
bool Gui::active() { return currentList != nullptr; }

const Color& Gui::color() { return tint; }
void Gui::setColor(const Color& c) { tint = c; }

void Gui::label(const Vec4& rect, std::string_view text) { label(rect, text, defaultStyle()); }

void Gui::label(const Vec4& rect, std::string_view text, const GuiStyle& style) {
    if (!currentList || text.empty()) return;
    FontPtr font = Font::defaultFont();
    if (!font) return;
    TextStyle ts;
    // A font size of zero or less selects the default size.
    ts.pixelSize = static_cast<float>(style.fontSize > 0 ? style.fontSize : kDefaultFontSize);
    ts.anchor = style.alignment;
    ts.wrap = style.wrap;
    currentList->text(*font, text, rect, ts, style.textColor * tint);
}

void Gui::textArea(const Vec4& rect, std::string_view text) { textArea(rect, text, defaultStyle()); }

void Gui::textArea(const Vec4& rect, std::string_view text, const GuiStyle& style) {
    if (!currentList) return;
    // The panel goes first so the text lies over it, and it is drawn even when the text is empty.
    // A 100 x 40 area at (10, 10) leaves the text 92 x 32 at (14, 14).
    box(rect);
    const float m = 4; // pixels of margin inside the panel
    label({rect.x + m, rect.y + m, rect.z - 2 * m, rect.w - 2 * m}, text, style);
}

void Gui::box(const Vec4& rect) {
    if (currentList) currentList->rect(rect, Color(0.1f, 0.1f, 0.1f, 0.7f) * tint);
}

void Gui::drawTexture(const Vec4& rect, const TexturePtr& texture) {
    if (currentList && texture) currentList->image(rect, texture, tint);
}

void Gui::drawTexture(const Vec4& rect, const Sprite& sprite) {
    if (currentList && sprite) currentList->image(rect, sprite.texture, tint, sprite.uv());
}

} // namespace fl
