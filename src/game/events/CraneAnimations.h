#pragma once
// The working machines of the vehicle missions: the chosen machine's parts
// (GameConstants.activeCharacter: 1 cutter, 2 hammer, 3 excavator, 4 truck)
// are turned by their inputs every frame and held inside their ranges of
// movement. Nothing moves while GameConstants.entryCheck is set.
//
// Scene fields: the part objects (cutterMainBody .. excavatorScoop,
// truckBasket, drill; cutterBlade and scoopSnow are kept for the scene),
// and the turn factors bodyTurnFactor, handTurnFactor, toolTurnFactor,
// scoopTurnFactor, basketTurnFactor (degrees per unit of input, default 5).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class GamePlayManager;

class CraneAnimations : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    fl::Ref<fl::GameObject> cutterMainBody;
    fl::Ref<fl::GameObject> cutterHand;
    fl::Ref<fl::GameObject> cutterTool;
    fl::Ref<fl::GameObject> hammerMainBody;
    fl::Ref<fl::GameObject> hammerHand;
    fl::Ref<fl::GameObject> hammerTool;
    fl::Ref<fl::GameObject> excavatorMainBody;
    fl::Ref<fl::GameObject> excavatorHand;
    fl::Ref<fl::GameObject> excavatorTool;
    fl::Ref<fl::GameObject> excavatorScoop;
    fl::Ref<fl::GameObject> truckBasket;
    fl::Ref<fl::GameObject> cutterBlade;
    fl::Ref<fl::GameObject> drill;
    fl::Ref<fl::GameObject> scoopSnow;
    float bodyTurnFactor = 5.0f;
    float handTurnFactor = 5.0f;
    float toolTurnFactor = 5.0f;
    float scoopTurnFactor = 5.0f;
    float basketTurnFactor = 5.0f;
    float test1 = 0.0f;
    float test2 = 0.0f;

    void update() override;

    // For controls.
    void playDrill(bool on);
    void playCytter(bool on);

    static void describe(fl::Describe<CraneAnimations>& d);

private:
    // Turn inputs; no control feeds them yet, so the parts only hold their ranges.
    float bodyRotationVal = 0.0f;
    float handRotationVal = 0.0f;
    float toolRotationVal = 0.0f;
    float scoopRotationVal = 0.0f;
    float basketRotationVal = 0.0f;
    bool cutterCHeck = false;
    bool drillCheck = false;
};

namespace crane {

enum class Axis { X = 0, Y = 1, Z = 2 };

// Turns `part` about its local `axis` by `degrees`, then leaves it turned
// only about that axis, clamped to [lo, hi] (angles read in 0..360); the
// other two angles become 0, or `otherY` for the y angle when given.
void turnWithin(fl::Transform& part, Axis axis, float degrees, float lo, float hi, float otherY = 0.0f);

} // namespace crane

} // namespace game
