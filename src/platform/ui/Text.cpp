#include "platform/ui/Text.h"

#include "platform/reflect/Registry.h"
#include "platform/render/DrawList2D.h"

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
    TextStyle style;
    style.pixelSize = fontSize * c.scale;
    style.anchor = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    layout_ = c.list.text(*font, text, c.rect, style, color);
}

} // namespace fl
