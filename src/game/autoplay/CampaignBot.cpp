/*
 * Plays the campaign one frame at a time: step picks a handler by the active scene's name, and
 * that handler makes at most one menu or panel click or hands the frame to the marksman. A
 * full-screen ad comes before all of this. The clicks here go through click(), so they share one
 * pause timer and one count of clicks without progress. In a mission, each scene load is tallied
 * once by endMission, and finish() closes the run from there, from the click limit or from
 * outside.
 */
#include "game/autoplay/CampaignBot.h"

#include "game/ads/OvraAdHandler.h"
#include "game/mission/DialogScript.h"
#include "game/mission/GamePlayManager.h"
#include "game/state/GameConstants.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ScriptInput.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"

namespace game::autoplay {

namespace {

// A person's pause between two clicks (real seconds): panels and loading
// screens settle, and a watcher can follow what happens.
constexpr double kClickPause = 0.6;
// Clicks on one screen without the game moving on before the bot gives up
// (a scene that fails to load, a button that does nothing).
constexpr int kClicksWithoutProgress = 12;

// Depth first: a match deep under an earlier child is returned before a direct child that comes
// later. It does not test whether the match is active, so that is left to shown() or click().
fl::GameObject* findChild(const fl::GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.transform().childCount(); ++i) {
        fl::GameObject& c = root.transform().child(i).gameObject();
        if (c.name() == name) return &c;
        if (fl::GameObject* deeper = findChild(c, name)) return deeper;
    }
    return nullptr;
}

bool shown(const fl::GameObject* o) { return o && o->activeInHierarchy(); }

} // namespace

CampaignBot::CampaignBot(fl::ScriptInput& input, CampaignPlan plan, std::function<void(const std::string&)> print)
    : input_(input), plan_(plan), print_(std::move(print)), marksman_(input), mission_(plan.firstMission) {}

bool CampaignBot::visible(fl::Engine& engine, const std::string& path) const {
    return engine.world().find(path) != nullptr;
}

bool CampaignBot::clickVisible(fl::Engine& engine, const std::string& path) {
    return click(engine, engine.world().find(path));
}

// False means no click went through: the pause is not over, the target is null or inactive, or the
// input refused it. Callers can therefore simply ask again every frame.
bool CampaignBot::click(fl::Engine& engine, fl::GameObject* target) {
    const double now = engine.clock().realtimeSinceStartup;
    if (now < nextClick_ || !shown(target)) return false;
    // The pause and the count are charged before the click is tried, so refused clicks also lead
    // towards giving up.
    nextClick_ = now + kClickPause;
    if (target->instanceId() != lastTarget_) clicksHere_ = 0;
    lastTarget_ = target->instanceId();
    ++clicksHere_;
    std::string error;
    if (!input_.click(*target, error)) {
        fl::log::warning("autoplay: ", error);
        return false;
    }
    return true;
}

bool CampaignBot::closeAd(fl::Engine& engine) {
    // The release comes one step after the press, so the key is down for a frame. It is checked
    // before the ad state, because the ad may be gone by then and the key would stay held.
    if (backHeld_) {
        input_.key("Escape", false);
        backHeld_ = false;
        return true;
    }
    // Headless runs close their ads by themselves.
    if (engine.options().headless || !OvraAdHandler::fullScreenAdShowing()) return false;
    const double now = engine.clock().realtimeSinceStartup;
    if (now >= nextClick_) {
        input_.key("Escape", true);
        backHeld_ = true;
        nextClick_ = now + kClickPause;
    }
    // Also true while waiting for the pause to pass, so that nothing under the ad is clicked.
    return true;
}

void CampaignBot::step(fl::Engine& engine) {
    if (finished_) return;
    if (closeAd(engine)) return;
    const std::string& scene = engine.scenes().activeSceneName();
    if (scene != lastScene_) {
        lastScene_ = scene;
        clicksHere_ = 0;
    }
    if (clicksHere_ >= kClicksWithoutProgress) {
        print_("The game did not move on from " + scene + " after " + std::to_string(clicksHere_) + " clicks");
        finish(engine);
        return;
    }
    // A scene with another name gets no clicks and is waited out.
    if (scene == "MainMenu") onMainMenu(engine);
    else if (scene == "LevelSelection") onLevelSelection(engine);
    else if (scene == "GamePlay") onGamePlay(engine);
}

void CampaignBot::onMainMenu(fl::Engine& engine) {
    if (clickVisible(engine, "PanelCanvas/PrivacyPanel/Card/Accept")) return;
    // While the panel is up but Accept was not clicked, the menu behind it is left alone.
    if (visible(engine, "PanelCanvas/PrivacyPanel")) return;
    clickVisible(engine, "MenuCanvas/LevelsButton");
}

void CampaignBot::onLevelSelection(fl::Engine& engine) {
    if (clickVisible(engine, "LevelCanvas/PlayButton")) return;
    // A false result above may only mean that the pause is not over, so PLAY is looked up again
    // before a mission is picked.
    if (!visible(engine, "LevelCanvas/PlayButton")) clickVisible(engine, "LevelCanvas/Mission" + std::to_string(mission_));
}

void CampaignBot::onGamePlay(fl::Engine& engine) {
    GamePlayManager* gpm = engine.world().findObjectOfType<GamePlayManager>();
    if (!gpm) return;
    const std::uint64_t token = gpm->gameObject().instanceId();
    // A retry keeps the scene name, which step() compares, so the controller's instance id is what
    // tells one load from the next.
    if (token != sceneToken_) {
        // A fresh load of the gameplay scene: the mission it plays.
        sceneToken_ = token;
        mission_ = GameConstants::activeLevel;
        ended_ = false;
        clicksHere_ = 0;
        marksman_.reset();
        nextClick_ = engine.clock().realtimeSinceStartup + kClickPause;
        fl::Trace::write("autoplay", fl::Json{{"event", "start"}, {"mission", mission_}, {"attempt", attempt_}});
    }
    const fl::GameObject* complete = gpm->levelCompletePanel.get();
    const fl::GameObject* failed = gpm->levelFailPanel.get();
    if (shown(complete) || shown(failed)) {
        // The panel stays up for many frames while its button waits for the pause; the flag keeps
        // the try from being counted again.
        if (!ended_) {
            ended_ = true;
            marksman_.releaseAll();
            endMission(engine, gpm->missionResult());
            // That try may have ended the campaign, and then neither NEXT nor RETRY may be
            // pressed.
            if (finished_) return;
        }
        // The rating prompt may come up over the completion panel.
        if (const fl::GameObject* rate = gpm->rateUsPanel.get(); shown(rate)) {
            click(engine, findChild(*rate, "Later"));
            return;
        }
        if (shown(complete)) {
            click(engine, gpm->nextBtn.get());
        } else {
            click(engine, findChild(*failed, "Retry"));
        }
        return;
    }
    // The opening, seen before: skipped once its hint shows.
    if (fl::GameObject* hint = engine.world().find("SkipCanvas/SkipHint"); shown(hint)) {
        click(engine, hint);
        return;
    }
    // The objective box of the opening: read, then GO.
    if (const DialogScript* box = gpm->dialogScript.get(); box && shown(&box->gameObject())) {
        if (fl::GameObject* go = findChild(box->gameObject(), "Go"); shown(go)) {
            marksman_.releaseAll();
            click(engine, go);
            return;
        }
    }
    // Also reached while the objective box is up without a visible Go.
    marksman_.step(engine);
}

void CampaignBot::endMission(fl::Engine& engine, const MissionResult& result) {
    const MissionTally t = MissionTally::of(result, attempt_);
    const bool won = result.won;
    tries_.push_back(t);
    print_(t.line());
    fl::Trace::write("autoplay", t.record());
    if (won) {
        ++won_;
        attempt_ = 1;
        if (mission_ >= plan_.lastMission) finish(engine);
        return;
    }
    // With three tries, the failures raise attempt_ to 2, 3 and then 4; 4 exceeds 3, so the third
    // failure ends the whole run and later missions are not played.
    if (++attempt_ > plan_.triesPerMission) {
        print_("Mission " + std::to_string(mission_) + " could not be won in " + std::to_string(plan_.triesPerMission) +
               " tries");
        finish(engine);
    }
}

void CampaignBot::runEnded(fl::Engine& engine) {
    // A bot that finished by itself has already printed its summary.
    if (finished_) return;
    print_("The run ended before the campaign was done");
    finish(engine);
}

void CampaignBot::finish(fl::Engine& engine) {
    finished_ = true;
    marksman_.releaseAll();
    // Both ends count: missions 1 to 8 make 8.
    const int planned = plan_.lastMission - plan_.firstMission + 1;
    const std::string summary = summaryLine(tries_, won_, planned);
    print_(summary);
    fl::Trace::write("autoplay", fl::Json{{"event", "summary"}, {"won", won_}, {"planned", planned},
                                          {"tries", static_cast<int>(tries_.size())}});
    engine.requestQuit();
}

} // namespace game::autoplay
