/*
 * Each frame update() scales the turn inputs by their factors and passes the active machine's
 * parts to crane::turnWithin, which turns and clamps them. The clamp runs even with no input, so a
 * part that starts outside its range is brought into it on the first active frame. playDrill() is
 * separate and only sets a flag on the drill's Animator.
 */
#include "game/events/CraneAnimations.h"

#include "game/mission/GamePlayManager.h"
#include "game/state/GameConstants.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace game {

void CraneAnimations::describe(fl::Describe<CraneAnimations>& d) {
    d.field("gpm", &CraneAnimations::gpm)
     .field("cutterMainBody", &CraneAnimations::cutterMainBody)
     .field("cutterHand", &CraneAnimations::cutterHand)
     .field("cutterTool", &CraneAnimations::cutterTool)
     .field("hammerMainBody", &CraneAnimations::hammerMainBody)
     .field("hammerHand", &CraneAnimations::hammerHand)
     .field("hammerTool", &CraneAnimations::hammerTool)
     .field("excavatorMainBody", &CraneAnimations::excavatorMainBody)
     .field("excavatorHand", &CraneAnimations::excavatorHand)
     .field("excavatorTool", &CraneAnimations::excavatorTool)
     .field("excavatorScoop", &CraneAnimations::excavatorScoop)
     .field("truckBasket", &CraneAnimations::truckBasket)
     .field("cutterBlade", &CraneAnimations::cutterBlade)
     .field("drill", &CraneAnimations::drill)
     .field("scoopSnow", &CraneAnimations::scoopSnow)
     .field("bodyTurnFactor", &CraneAnimations::bodyTurnFactor)
     .field("handTurnFactor", &CraneAnimations::handTurnFactor)
     .field("toolTurnFactor", &CraneAnimations::toolTurnFactor)
     .field("scoopTurnFactor", &CraneAnimations::scoopTurnFactor)
     .field("basketTurnFactor", &CraneAnimations::basketTurnFactor)
     .field("test1", &CraneAnimations::test1)
     .field("test2", &CraneAnimations::test2)
     .op("playDrill", &CraneAnimations::playDrill)
     .op("playCytter", &CraneAnimations::playCytter);
}

// A Z part at 98 degrees with range 2 to 100, turned by 5, reads 103 and is left at 100.
void crane::turnWithin(fl::Transform& part, Axis axis, float degrees, float lo, float hi, float otherY) {
    // The enum value is used as the index into Vec3, so X, Y and Z must stay 0, 1 and 2.
    const int i = static_cast<int>(axis);
    fl::Vec3 turn{0, 0, 0};
    turn[i] = degrees;
    part.rotate(turn, fl::Space::Self);
    const float angle = std::clamp(part.localEulerAngles()[i], lo, hi);
    // The angles are built afresh instead of edited, so tilt about the other axes cannot build up.
    // For Axis::Y the next line overwrites otherY, which therefore matters only for X and Z.
    fl::Vec3 held{0, otherY, 0};
    held[i] = angle;
    part.setLocalEulerAngles(held);
}

void CraneAnimations::update() {
    // Skips the clamp as well as the turn. DestinationPoint::guardPost() sets and clears this same
    // flag.
    if (GameConstants::entryCheck) return;
    using crane::Axis;
    using crane::turnWithin;
    // Input times factor is the turn for one frame: input 1 with factor 5 is 5 degrees per frame.
    const float body = bodyRotationVal * bodyTurnFactor;
    const float hand = handRotationVal * handTurnFactor;
    const float tool = toolRotationVal * toolTurnFactor;
    // Only the active machine's part references are used, so the others may be unset. A value
    // outside 1 to 4 moves nothing.
    switch (GameConstants::activeCharacter) {
    case 1:
        turnWithin(cutterMainBody->transform(), Axis::Z, body, 2, 100);
        turnWithin(cutterHand->transform(), Axis::X, hand, 50, 120);
        turnWithin(cutterTool->transform(), Axis::X, tool, 60, 160);
        break;
    case 2:
        turnWithin(hammerMainBody->transform(), Axis::Z, body, 2, 100);
        // The hammer's hand and tool turn about Y, where the cutter's and excavator's turn about
        // X.
        turnWithin(hammerHand->transform(), Axis::Y, hand, 5, 45);
        turnWithin(hammerTool->transform(), Axis::Y, tool, 2, 45);
        break;
    case 3:
        turnWithin(excavatorMainBody->transform(), Axis::Z, body, 2, 130);
        turnWithin(excavatorHand->transform(), Axis::X, hand, 2, 65);
        turnWithin(excavatorTool->transform(), Axis::X, tool, 2, 60);
        turnWithin(excavatorScoop->transform(), Axis::X, scoopRotationVal * scoopTurnFactor, 2, 90);
        break;
    case 4:
        // The basket swings on the body's input, turned side-on.
        turnWithin(truckBasket->transform(), Axis::Z, bodyRotationVal * basketTurnFactor, 50, 100, -90.0f);
        break;
    default: break;
    }
}

// `drill` must be set; if it has no Animator this throws and names the missing piece instead of
// doing nothing.
void CraneAnimations::playDrill(bool on) {
    fl::Animator* animator = drill->getComponent<fl::Animator>();
    if (!animator) throw fl::MissingReference("Animator", "drill");
    animator->setBool("isTrue", on);
}

void CraneAnimations::playCytter(bool) {}

} // namespace game
