#pragma once
// Pictures and panels that engine services put over everything else: an
// advertising banner (320 x 50 at the top), a full-screen interstitial with
// a close control, a notice. Items are placed in overlay units, one unit a
// pixel at 1280 x 720, scaled with the screen like a default canvas.
//
//     OverlayItem banner;
//     banner.anchor = banner.pivot = {0.5f, 0.0f};   // top centre
//     banner.size = {320, 50};
//     banner.image = Sprite::of(texture);
//     banner.onClick = [] { ... };                    // opens the store page
//     int id = ScreenOverlay::instance().show(banner);
//     ...
//     ScreenOverlay::instance().hide(id);
//
// A clickable item takes presses over it; an item with blocksInput takes
// every press (a full-screen ad), so neither reaches the UI or the game.
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <map>
#include <string>

namespace fl {

class DrawList2D;

struct OverlayItem {
    Vec2 anchor{0.5f, 0.5f};  // point of the screen, 0..1 from the top left
    Vec2 pivot{0.5f, 0.5f};   // point of the item placed on the anchor
    Vec2 offset{0, 0};        // units, x right, y down
    Vec2 size{100, 100};      // units; 0 on an axis fills the screen on it
    Sprite image;             // none: a plain panel of `color`
    Color color{1, 1, 1, 1};
    std::string text;         // drawn centred over the picture
    float fontSize = 18;      // units
    Color textColor{1, 1, 1, 1};
    int order = 0;            // higher draws over lower
    bool blocksInput = false;
    std::function<void()> onClick;
};

class ScreenOverlay {
public:
    // The process's overlay (one screen).
    static ScreenOverlay& instance();

    int show(OverlayItem item);
    // False when `id` is not shown.
    bool update(int id, OverlayItem item);
    void hide(int id);
    void clear();
    bool visible(int id) const { return items_.count(id) != 0; }
    const OverlayItem* item(int id) const;
    std::size_t size() const { return items_.size(); }

    // Pixels per overlay unit on the current screen.
    static float scale();
    // Where an item is on the screen now (pixels, top left, w, h).
    Vec4 screenRect(const OverlayItem& item) const;

    // A press at `point` (pixels): runs the topmost clickable item's
    // onClick. True when the overlay took the press.
    bool press(const Vec2& point);
    // Clicks item `id` as a press on it would (tests, scripts).
    bool click(int id);

    void draw(DrawList2D& list) const;

private:
    std::map<int, OverlayItem> items_;
    int next_ = 1;
};

} // namespace fl
