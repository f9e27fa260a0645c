/*
 * Watches for a skip press while a mission's opening plays and cuts the opening short. The
 * controller decides whether one is playing; update shows the hint from that answer and calls skip
 * on a press. skip stops mission 1's cut scene if it is active, then has the fly-by director hand
 * over.
 */
#include "game/mission/OpeningSkip.h"

#include "game/events/EnemyFollowCamera.h"
#include "game/mission/GamePlayManager.h"
#include "game/mission/LevelManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace game {
namespace {
constexpr double kHintAfter = 1.0; // seconds of the opening before the hint shows
} // namespace

void OpeningSkip::describe(fl::Describe<OpeningSkip>& d) {
    d.field("gpm", &OpeningSkip::gpm).field("hint", &OpeningSkip::hint).op("skip", &OpeningSkip::skip);
}

void OpeningSkip::start() { startedAt_ = fl::Time::time(); }

bool OpeningSkip::openingPlays() const {
    const GamePlayManager* controller = gpm.get();
    return controller && controller->openingPlays();
}

bool OpeningSkip::skipPressed() {
    // Space and the pad's A both publish "Jump"; a tap anywhere counts.
    const auto& touches = fl::Input::touches();
    const bool tapped = std::any_of(touches.begin(), touches.end(),
                                    [](const fl::Touch& t) { return t.phase == fl::TouchPhase::Began; });
    return fl::Input::getKeyDown("Return") || fl::Input::getKeyDown("Space") || fl::Input::getButtonDown("Jump") ||
           fl::Input::getMouseButtonDown(0) || tapped;
}

void OpeningSkip::update() {
    const bool plays = openingPlays();
    // A time scale of 0 is a pause, during which presses are ignored.
    const bool running = fl::Time::timeScale() > 0.0f;
    if (fl::GameObject* h = hint.get())
        h->setActive(plays && fl::Time::time() - startedAt_ >= kHintAfter);
    if (plays && running && skipPressed()) skip();
}

void OpeningSkip::skip() {
    // This also covers an unset gpm, for which openingPlays answers false, so the dereference
    // below needs no check of its own.
    if (!openingPlays()) return;
    GamePlayManager& controller = *gpm;
    // Mission 1's cut scene first gives way to the fly-by, whose hand-over
    // then ends the opening as a whole.
    if (fl::GameObject* cut = controller.lm->level1Cutscene.get(); cut && cut->activeInHierarchy()) {
        // The sequence is stopped before its object is switched off. A cut scene without a
        // director is accepted, whereas a missing fly-by director throws, since only its hand-over
        // ends the opening.
        if (auto* director = cut->getComponentInChildren<enemyFollowCamera>(true)) director->stopSequence();
        cut->setActive(false);
    }
    auto* flyBy = controller.followCam->getComponent<enemyFollowCamera>();
    if (!flyBy) throw fl::MissingReference("enemyFollowCamera", "the fly-by director");
    fl::log::info("opening skipped at ", fl::Time::time() - startedAt_);
    flyBy->handOverNow();
    // update may have shown the hint earlier in this same frame, so it is hidden here at once.
    if (fl::GameObject* h = hint.get()) h->setActive(false);
}

} // namespace game
