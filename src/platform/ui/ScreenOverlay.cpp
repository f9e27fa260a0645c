/*
 * Keeps overlay items by id and derives their screen rects anew for each draw and press, so they
 * follow a resized window. Drawing walks the items from lowest to highest order, and presses walk
 * the same list backwards, so the item seen on top is asked first. Ids count upwards from 1 and
 * are not reused after hide or clear.
 */
#include "platform/ui/ScreenOverlay.h"

#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace fl {

ScreenOverlay& ScreenOverlay::instance() {
    static ScreenOverlay overlay;
    return overlay;
}

int ScreenOverlay::show(OverlayItem item) {
    const int id = next_++;
    items_[id] = std::move(item);
    return id;
}

// Replaces the whole item but keeps its id, and with it its place among items of equal order.
bool ScreenOverlay::update(int id, OverlayItem item) {
    auto it = items_.find(id);
    if (it == items_.end()) return false;
    it->second = std::move(item);
    return true;
}

void ScreenOverlay::hide(int id) { items_.erase(id); }
void ScreenOverlay::clear() { items_.clear(); }

const OverlayItem* ScreenOverlay::item(int id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
}

float ScreenOverlay::scale() { return Canvas::scaleFor(Screen::size(), {1280, 720}, 0.5f); }

Vec4 ScreenOverlay::screenRect(const OverlayItem& item) const {
    const float s = scale();
    const Vec2 screen = Screen::size();
    const Vec2 size{item.size.x > 0 ? item.size.x * s : screen.x, item.size.y > 0 ? item.size.y * s : screen.y};
    // At 2560 x 1440 the scale is 2, so a 320 x 50 item with anchor and pivot (0.5, 0) is 640 x
    // 100 and starts at x 1280 - 320 = 960, y 0.
    const Vec2 at = item.anchor * screen + item.offset * s - item.pivot * size;
    return {at.x, at.y, size.x, size.y};
}

namespace {
std::vector<std::pair<int, const OverlayItem*>> byOrder(const std::map<int, OverlayItem>& items) {
    std::vector<std::pair<int, const OverlayItem*>> out;
    for (const auto& [id, item] : items) out.emplace_back(id, &item);
    // The map yields ascending ids and the sort is stable, so among equal orders the item shown
    // later lies on top. The pointers refer into the map and are valid only while their items stay
    // in it.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
    return out;
}
// Right and bottom edges are excluded, so two touching items never both claim a point.
bool inside(const Vec4& r, const Vec2& p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.z && p.y < r.y + r.w; }
} // namespace

bool ScreenOverlay::press(const Vec2& point) {
    const auto ordered = byOrder(items_);
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        const OverlayItem& item = *it->second;
        if (item.onClick && inside(screenRect(item), point)) {
            auto fn = item.onClick; // the reaction may hide the item
            fn();
            // Returns at once, because the reaction may have erased items that the ordered list
            // still points to.
            return true;
        }
        // Tested after the item's own click and wherever the press lands, so a blocking item can
        // still be clicked but nothing below it can.
        if (item.blocksInput) return true;
    }
    return false;
}

bool ScreenOverlay::click(int id) {
    auto it = items_.find(id);
    if (it == items_.end() || !it->second.onClick) return false;
    // Copied for the same reason as in press: hiding the item from its own reaction would destroy
    // the function while it runs.
    auto fn = it->second.onClick;
    fn();
    return true;
}

void ScreenOverlay::draw(DrawList2D& list) const {
    const float s = scale();
    for (const auto& [id, item] : byOrder(items_)) {
        const Vec4 r = screenRect(*item);
        if (item->image) list.image(r, item->image.texture, item->color, item->image.uv());
        else list.rect(r, item->color);
        if (!item->text.empty())
            if (FontPtr font = Font::defaultFont()) {
                TextStyle ts;
                ts.pixelSize = item->fontSize * s;
                ts.anchor = TextAnchor::MiddleCenter;
                list.text(*font, item->text, r, ts, item->textColor);
            }
    }
}

} // namespace fl
