#pragma once
// What the player sees through a gun's sights while zooming, drawn over the
// view in the immediate-mode interface in place of the crosshair:
//   "scope":  a round scope, the world dark around it, a slight vignette
//             towards its rim, and a drawn reticle: fine cross hairs with
//             heavy posts at the rim and range marks below the centre
//             (one every 100 m of drop of a rifle round, to 400 m);
//   "sights": a small ring and dot for iron sights (pistol, assault rifle).
// It sits on the gun's object and draws while that gun is in hand and
// zooming and the view camera is on (the slow-motion camera hides it).
//
// The HUD's own aim marker (hudAim) is hidden while the sights are drawn, so
// it does not show through the lens, and shown again afterwards.
//
// Level designer fields: style ("scope" or "sights"), reticleColor, hudAim.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

#include <optional>
#include <string>

namespace fl {
template <class T> class Describe;
}

namespace game {

class Gun;

class ScopeOverlay : public fl::Behaviour {
public:
    std::string style = "scope";
    fl::Color reticleColor{0.02f, 0.02f, 0.02f, 1.0f};
    fl::Ref<fl::GameObject> hudAim;
    fl::Ref<fl::GameObject> scopeView;

    void start() override;
    void update() override;
    void onGUI() override;
    void onDisable() override;

    // The scope's picture, `size` pixels square: opaque dark outside the
    // lens, clear inside but for the vignette and the reticle.
    static fl::TexturePtr makeScope(int size, const fl::Color& reticle);
    // Iron sights: a ring and a dot on a clear ground.
    static fl::TexturePtr makeSights(int size, const fl::Color& reticle);
    // Drawn this frame (for tests and traces).
    bool shown() const { return shown_; }

    static void describe(fl::Describe<ScopeOverlay>& d);

private:
    fl::Ref<Gun> gun_;
    fl::TexturePtr picture_;
    bool shown_ = false;
    bool hidAim_ = false;
    void showAim(bool visible);
    bool inView() const;
    void placeScope();
    // The countdown stands at the top of the screen's middle, over the
    // lens: while the scope is up it steps aside to the top left, under
    // the health bar on the dark side, and back when the scope goes.
    void countdownAside(bool aside);
    struct Placement {
        fl::Vec2 anchorMin, anchorMax, pivot;
        fl::Vec3 position;
    };
    std::optional<Placement> countdownHome_;
};

} // namespace game
