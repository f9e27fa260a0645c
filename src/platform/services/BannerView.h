#pragma once
// A banner ad view: 320 x 50 points at the top or bottom of the screen. A
// banner that finishes loading is shown unless hide() was asked last.
#include "platform/services/AdObject.h"

namespace fl {

enum class AdPosition { Top, Bottom };

struct AdSize {
    int width = 320; // points
    int height = 50;
    static AdSize banner() { return {320, 50}; }
};

class BannerView final : public AdObject {
public:
    static std::shared_ptr<BannerView> create(std::string unit, AdSize size, AdPosition position);

    void show();
    void hide();
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // Loaded, not destroyed and not hidden: the renderer draws it.
    bool isVisible() const;

private:
    BannerView(std::string unit, AdSize size, AdPosition position)
        : AdObject(AdFormat::Banner, std::move(unit)), size_(size), position_(position) {}
    AdSize size_;
    AdPosition position_;
};

} // namespace fl
