#pragma once
// The game playing itself (`frontline --autoplay`): from the main menu it
// accepts the privacy panel, opens MISSIONS, picks the first mission and
// presses PLAY; in each mission it skips the opening once the hint shows,
// and the marksman fights; on the completion
// panel it presses NEXT (LATER on the rating prompt), on the failure panel
// RETRY, up to three tries a mission. A button clicked a dozen times in a
// row without the game moving on (a scene that fails to load) ends the run. It writes one line per try on the
// terminal, an `autoplay` trace record for each, and a summary at the end,
// then ends the run.
//
// It acts only through the player's controls (fl::ScriptInput: virtual
// buttons, axes, keys and clicks on UI buttons), so it plays the same way
// headless and in a window, and the same seed gives the same run.
#include "game/autoplay/Marksman.h"
#include "game/autoplay/MissionTally.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fl {
class Engine;
class GameObject;
class ScriptInput;
} // namespace fl

namespace game::autoplay {

struct CampaignPlan {
    int firstMission = 1;
    int lastMission = 8;
    int triesPerMission = 3;
};

class CampaignBot {
public:
    // `print` takes each progress line (the terminal, or a test's list).
    CampaignBot(fl::ScriptInput& input, CampaignPlan plan, std::function<void(const std::string&)> print);

    // Looks at the screen and acts; called at the start of every frame.
    void step(fl::Engine& engine);

    // The run ends before the bot is done (its time is up, the window was
    // closed): the summary of what was played.
    void runEnded(fl::Engine& engine);

    bool finished() const { return finished_; }
    // Every mission of the plan was won.
    bool succeeded() const { return finished_ && won_ == plan_.lastMission - plan_.firstMission + 1; }
    const std::vector<MissionTally>& tries() const { return tries_; }

private:
    void onMainMenu(fl::Engine& engine);
    void onLevelSelection(fl::Engine& engine);
    void onGamePlay(fl::Engine& engine);
    // Counts the try whose end panel is up, with the figures it shows.
    void endMission(fl::Engine& engine, const MissionResult& result);
    void finish(fl::Engine& engine);
    // Clicks the named button if it is on screen and the last click has
    // had time to take effect; true when clicked.
    bool clickVisible(fl::Engine& engine, const std::string& path);
    bool click(fl::Engine& engine, fl::GameObject* target);
    bool visible(fl::Engine& engine, const std::string& path) const;
    // In a window a full-screen ad waits for the player: the bot closes it
    // with the back key as one would. True while it deals with one.
    bool closeAd(fl::Engine& engine);

    fl::ScriptInput& input_;
    CampaignPlan plan_;
    std::function<void(const std::string&)> print_;
    Marksman marksman_;
    int mission_ = 0;        // mission now played
    int attempt_ = 1;
    int won_ = 0;
    std::uint64_t sceneToken_ = 0; // the gameplay controller of the mission under way
    bool ended_ = false;      // this load's end panel has been counted
    double nextClick_ = 0;    // real time of the next click allowed
    bool backHeld_ = false;   // the back key is down, to close an ad
    bool finished_ = false;
    // Clicks in a row on one button without the scene moving on.
    std::string lastScene_;
    std::uint64_t lastTarget_ = 0;
    int clicksHere_ = 0;
    std::vector<MissionTally> tries_;
};

} // namespace game::autoplay
