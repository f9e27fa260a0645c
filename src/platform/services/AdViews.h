#pragma once
// What the renderer needs to draw the advertising service's views, without
// any drawing code here. Each frame the renderer asks the current source for
// the views to draw (back to front) laid out for its screen, draws each
// one's picture (or, lacking one, a plain panel with the title) into its
// frame, and for a full-screen ad its close control into `closeButton` and
// its call-to-action button into `action`. Taps and clicks go to adTap()
// first, and the back key (Escape) to adBack(); when either returns true the
// game does not see it. Header-only, so the renderer needs no link to the
// services library.
#include <string>
#include <vector>

namespace fl {

// Pixels, origin at the top-left corner of the screen.
struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

struct AdScreen {
    int width = 0;      // pixels
    int height = 0;
    float scale = 1.0f; // pixels per point (banner 320 x 50 points)
};

enum class AdViewKind { Banner, Interstitial, Rewarded };

struct AdViewDraw {
    AdViewKind kind = AdViewKind::Banner;
    std::string image;  // full path of a PNG or JPEG; "" when none
    std::string title;  // the promoted game, drawn when there is no picture
    AdRect frame;
    AdRect closeButton; // empty for banners
    AdRect action;      // the call-to-action button; empty for banners
    std::string actionLabel;
};

class AdViewSource {
public:
    virtual ~AdViewSource() = default;
    virtual std::vector<AdViewDraw> adViews(const AdScreen& screen) const = 0;
    // A tap at (x, y) pixels; true when an ad view took it.
    virtual bool adTap(float x, float y, const AdScreen& screen) = 0;
    // The back key: true when a full-screen ad took it (and closed).
    virtual bool adBack() = 0;

    // The source of the running engine, or null when there is none.
    static AdViewSource*& current() {
        static AdViewSource* source = nullptr;
        return source;
    }
};

} // namespace fl
