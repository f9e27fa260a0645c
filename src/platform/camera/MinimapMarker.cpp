/*
 * Keeps one shared list of markers, joined in onEnable and left in onDisable or the destructor;
 * hide() leaves a marker listed and only clears its flag.
 */
#include "platform/camera/MinimapMarker.h"

namespace fl {
namespace {
MemberList<MinimapMarker>& registry() {
    static MemberList<MinimapMarker> markers;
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

// A marker disabled earlier has already left the list, so this can be a second remove.
MinimapMarker::~MinimapMarker() { registry().remove(*this); }

const MemberList<MinimapMarker>& MinimapMarker::live() { return registry(); }

void MinimapMarker::onEnable() { registry().add(*this); }

void MinimapMarker::onDisable() { registry().remove(*this); }

} // namespace fl
