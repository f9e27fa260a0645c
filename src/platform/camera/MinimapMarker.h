#pragma once
// Puts its object on the minimap (soldiers, hostages, objectives). A hidden
// marker, or one whose object is switched off, is not drawn.
//
// Level designers set:
//   icon     the sprite the map draws for it ("enemy", "friend", "objective")
//   color    tint [r, g, b] or [r, g, b, a], default white
//   visible  shown on the map, default true
#include "platform/core/Behaviour.h"
#include "platform/core/MemberList.h"
#include "platform/core/Math.h"
#include "platform/reflect/Registry.h"

#include <string>
#include <vector>

namespace fl {

class MinimapMarker final : public Behaviour {
public:
    static void describe(Describe<MinimapMarker>& d);
    ~MinimapMarker() override;

    std::string icon;
    Color color{1, 1, 1, 1};
    bool visible = true;

    void hide() { visible = false; }
    void show() { visible = true; }

    // Every live marker, in the order they became live.
    static const MemberList<MinimapMarker>& live();

    void onEnable() override;
    void onDisable() override;
};

} // namespace fl
