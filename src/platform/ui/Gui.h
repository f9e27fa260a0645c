#pragma once
// The immediate-mode interface that behaviours draw into from onGUI:
// labels, text areas and textures in the screen's pixel coordinates
// (origin at the top left, y down), over the canvases. Calls made outside
// onGUI draw nothing.
//
//     void Fps::onGUI() {
//         const int h = Screen::height();
//         GuiStyle style;
//         style.fontSize = h / 10;
//         style.textColor = {1, 1, 1, 1};
//         Gui::label({0, h - h / 10, Screen::width(), h / 10}, "FPS:60", style);
//     }
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"

#include <string_view>

namespace fl {

class DrawList2D;

struct GuiStyle {
    int fontSize = 0;                  // pixels; 0 = the default (13)
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor{1, 1, 1, 1};
    bool wrap = true;
};

class Gui {
public:
    static constexpr int kDefaultFontSize = 13;

    // Rects are (x, y, width, height) in pixels.
    static void label(const Vec4& rect, std::string_view text);
    static void label(const Vec4& rect, std::string_view text, const GuiStyle& style);
    // A text on a dark panel with a small margin.
    static void textArea(const Vec4& rect, std::string_view text);
    static void textArea(const Vec4& rect, std::string_view text, const GuiStyle& style);
    static void box(const Vec4& rect);
    // Stretched to fill `rect`.
    static void drawTexture(const Vec4& rect, const TexturePtr& texture);
    static void drawTexture(const Vec4& rect, const Sprite& sprite);

    // Tint of everything drawn (textures, panels, texts), white by default;
    // reset at the start of every onGUI pass.
    static const Color& color();
    static void setColor(const Color& c);

    // Used by the UI subsystem around the onGUI pass.
    static void begin(DrawList2D& list);
    static void end();
    static bool active();
};

} // namespace fl
