#include "platform/camera/MinimapMarker.h"

#include <algorithm>

namespace fl {
namespace {
std::vector<MinimapMarker*>& registry() {
    static std::vector<MinimapMarker*> markers;
    return markers;
}
} // namespace

void MinimapMarker::describe(Describe<MinimapMarker>& d) {
    d.field("icon", &MinimapMarker::icon)
        .field("color", &MinimapMarker::color)
        .field("visible", &MinimapMarker::visible)
        .op("hide", &MinimapMarker::hide)
        .op("show", &MinimapMarker::show);
}

MinimapMarker::~MinimapMarker() { std::erase(registry(), this); }

const std::vector<MinimapMarker*>& MinimapMarker::live() { return registry(); }

void MinimapMarker::onEnable() {
    if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
}

void MinimapMarker::onDisable() { std::erase(registry(), this); }

} // namespace fl
