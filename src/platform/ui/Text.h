#pragma once
// A UTF-8 text in its rect, in DejaVu Sans. Scene fields: text, fontSize
// (canvas units, 14), color, alignment ("UpperLeft" .. "LowerRight",
// "UpperLeft"), wrap (break lines at the rect's width, true), lineSpacing
// (times the font's line height, 1).
#include "platform/core/Behaviour.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/UiGraphic.h"

#include <string>

namespace fl {

template <class T> class Describe;

class Text : public Behaviour, public UiGraphic {
public:
    std::string text;
    float fontSize = 14.0f;
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;

    static void describe(Describe<Text>& d);

    void setText(std::string t) { text = std::move(t); }
    // The layout as last drawn (pixels); empty before the first frame.
    const TextLayoutResult& lastLayout() const { return layout_; }

    void drawUi(UiDrawContext& context) override;

private:
    TextLayoutResult layout_;
    // What layout_ was made from: a HUD text is laid out again only when
    // it, its box or its style changes.
    struct LayoutKey {
        std::string text;
        Vec4 rect{0, 0, 0, 0};
        int pixelSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1;
        bool operator==(const LayoutKey&) const = default;
    } key_;
};

} // namespace fl
