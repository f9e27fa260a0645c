/*
 * Shows messages in a box in two ways: showObjBox sets no timer and hideObjBox takes the box down,
 * while scaleUp starts a timed chain through scaleDown to hideDialog. Both ways turn the manager's
 * main canvas off while the box is up and on again when it goes. The box is this component's own
 * object, so hiding it deactivates the component's object too.
 */
#include "game/mission/DialogScript.h"

#include "game/mission/BriefingTexts.h"
#include "game/mission/GamePlayManager.h"
#include "game/state/GameConstants.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
constexpr float kShownSeconds = 3.5f;  // a scaled-up message stays this long
constexpr float kShrinkSeconds = 1.2f; // the shrink-away animation's length
} // namespace

void DialogScript::describe(fl::Describe<DialogScript>& d) {
    d.field("dialogText", &DialogScript::dialogText)
     .field("gpm", &DialogScript::gpm)
     .op("hideObjBox", &DialogScript::hideObjBox)
     .op("showObjBox", &DialogScript::showObjBox)
     .op("scaleUp", &DialogScript::scaleUp)
     .op("scaleDown", &DialogScript::scaleDown)
     .op("hideDialog", &DialogScript::hideDialog);
}

void DialogScript::start() {
    if (auto line = briefing::objectiveLine(GameConstants::activeLevel)) dialogText->setText(*line);
}

void DialogScript::hideObjBox() {
    gameObject().setActive(false);
    gpm->miniMapCanvas->setActive(true);
    gpm->mainCanvas->setActive(true);
    // The flag set below keeps the tutorial check from running again on later hides, for as long
    // as it stays set.
    if (GameConstants::activeLevel == 1 && !GameConstants::tutorialChecking) {
        gpm->tutorialCheck1();
        GameConstants::tutorialChecking = true;
    }
}

void DialogScript::showObjBox(std::string textToShow) {
    gpm->mainCanvas->setActive(false);
    dialogText->setText(std::move(textToShow));
    gameObject().setActive(true);
}

void DialogScript::scaleUp(std::string textToDisplay) {
    gpm->mainCanvas->setActive(false);
    gameObject().setActive(true);
    dialogText->setText(std::move(textToDisplay));
    // Clears the true left by an earlier scaleDown, so that the box can shrink away again.
    setComplete(false);
    // The box goes 3.5 + 1.2 = 4.7 s after scaleUp, as scaleDown schedules hideDialog in turn.
    invoke("scaleDown", kShownSeconds);
}

void DialogScript::scaleDown() {
    setComplete(true);
    invoke("hideDialog", kShrinkSeconds);
}

void DialogScript::hideDialog() {
    gameObject().setActive(false);
    gpm->mainCanvas->setActive(true);
}

void DialogScript::setComplete(bool complete) {
    fl::Animator* animator = nullptr;
    // The first child with an Animator on it or below it is used, so the order of the children
    // matters if several have one.
    for (const auto& child : gameObject().children())
        if ((animator = child->getComponentInChildren<fl::Animator>(true))) break;
    if (!animator) throw fl::MissingReference("Animator", "the box's shrink-away child");
    animator->setBool("complete", complete);
}

} // namespace game
