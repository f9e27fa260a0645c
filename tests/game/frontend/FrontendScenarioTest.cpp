// The menus played headless through the shipped scenes, from scripts, and
// read from traces: first-run defaults, the back key, privacy consent, new
// game, level locks and picks, the vehicle carousel, and one whole
// campaign walk from a fresh settings file.
#include "platform/services/AnalyticsQueue.h"
#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game {
namespace {

using fl::Json;
using namespace fl::test;

// Scene paths of the two answers on the privacy panel. Tests that start without a stored privacy
// answer click one of these before they rely on anything the panel holds back.
const char* kAccept = "PanelCanvas/PrivacyPanel/Card/Accept";
const char* kDecline = "PanelCanvas/PrivacyPanel/Card/Decline";

// The back key.
Json key(double at, const char* state) { return fl::test::key(at, "Escape", state); }

// Plays a script in the named scene. The scene option goes in front of the caller's own options,
// and extra is taken by value, so a caller's list of options stays as it was and can be used
// again.
RunResult play(const char* scene, const std::vector<Json>& actions, std::vector<std::string> extra = {}) {
    extra.insert(extra.begin(), {"--scene", scene});
    return fl::test::playScript(actions, extra);
}

// Reads a dumped object's own active flag. The record must hold values.active, so this does not
// suit dumps that asked for other fields, such as the text of a label.
bool activeIn(const Json& dump) { return dump["values"]["active"].get<bool>(); }

// Gives one name for each scene record, in trace order. A scene that loads again is listed again,
// so going on to the next mission shows up as a second GamePlay in a row.
std::vector<std::string> sceneNames(const RunResult& r) {
    std::vector<std::string> out;
    for (const auto& s : r.records("scene")) out.push_back(s["name"]);
    return out;
}

// Ads records come in two kinds: those with a placement, for what the game asked of the ad facade,
// and those with a call, for what the adapter did about it. Only the first kind is kept here.
std::vector<std::string> placements(const RunResult& r) {
    std::vector<std::string> out;
    for (const auto& a : r.records("ads"))
        if (a.contains("placement")) out.push_back(a["placement"]);
    return out;
}

// Releases the back key in every frame from `from` to `to` (seconds at
// 1/60 s a frame): each frame lets go of it and takes it again.
void releaseBackKeyEachFrame(std::vector<Json>& actions, double from, double to) {
    // The key goes down one frame before the first release, since without that press the release
    // at from would have nothing to let go of.
    actions.push_back(key(from - 1.0 / 60.0, "down"));
    // The small tolerance absorbs the rounding that builds up from adding 1/60, so the frame at to
    // is not lost. From 1.5 + 1/60 to 1.7 this gives 12 releases, for frames 91 to 102.
    for (double t = from; t <= to + 1e-9; t += 1.0 / 60.0) {
        actions.push_back(key(t, "up"));
        actions.push_back(key(t, "down"));
    }
}

// Each caller gives its own name, so cases that run in one loop do not read settings left by an
// earlier case.
std::string settingsFile(const char* name) { return fl::test::tempDir() + "/" + name + ".db"; }

// No scene is named on the command line, so the trace shows which scene the game opens by itself.
TEST(MainMenu, TheGameOpensAtTheMainMenuWithTheAdsAdapter) {
    auto r = fl::test::runFrontline({"--seconds", "0.2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{"MainMenu"}));
    // This log line stands for an adapter starting up. The exact count of one also catches a
    // second copy doing the same.
    EXPECT_EQ(where(r, "log", "message", "Package Name IS :com.frontline.sniper").size(), 1u);
}

TEST(MainMenu, FirstRunDefaultsStayInMemoryUntilQuitAndKeepWhatIsStored) {
    // The three numbers are what the settings file must hold after the run. defaultsWritten counts
    // the set records of frame 1, so a value that was already stored and valid must not be written
    // again.
    struct Case {
        const char* name;
        std::vector<std::string> prefs;
        int unlocked, packs, continueButton;
        bool continueShown;
        std::size_t defaultsWritten;
    };
    // With nothing stored, all three keys are written. In the campaign case all three are present,
    // even healthPacks at 0, so none is written. In the finished case two keys are missing and the
    // stored 7 is put back to 0, which again makes three writes.
    const std::vector<Case> cases = {
        {"fresh", {}, 1, 3, 0, false, 3},
        {"campaign", {"--pref", "unlockedLevels=5", "--pref", "healthPacks=0", "--pref", "continueButton=1"},
         5, 0, 1, true, 0},
        {"finished", {"--pref", "continueButton=7"}, 1, 3, 0, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> extra = c.prefs;
        const std::string file = settingsFile(c.name);
        extra.insert(extra.end(), {"--settings", file});
        auto r = play("MainMenu", {dump(0.5, "MenuCanvas/ContinueButton"), quit(1.0)}, extra);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(activeIn(dumpRecordsOf(r, "MenuCanvas/ContinueButton")[0]), c.continueShown);
        // What the menu wrote on its first frame, and that nothing saved it
        // before the engine's save on the way out.
        std::size_t written = 0;
        for (const auto& s : r.records("settings")) {
            // Only frame 1 counts as the menu's own writing; records of other frames, such as the
            // engine's saves, are left out.
            if (s["frame"] != 1) continue;
            EXPECT_EQ(s["op"], "set") << s.dump();
            ++written;
        }
        EXPECT_EQ(written, c.defaultsWritten);
        // Saves may appear on frame 0 or on the quit frame and nowhere between. A save by the menu
        // itself would carry some other frame number and fail here.
        for (const auto& s : where(r, "settings", "op", "save"))
            EXPECT_TRUE(s["frame"] == 0 || s["frame"] == r.records("quit")[0]["frame"]) << s.dump();
        // The file is opened again after the game has ended, so these checks see what reached the
        // disk and not what the game held in memory. The fallback of -1 matches no expected value,
        // so a missing key fails too.
        fl::Settings stored;
        std::string error;
        ASSERT_TRUE(stored.open(file, error)) << error;
        EXPECT_EQ(stored.getInt("unlockedLevels", -1), c.unlocked);
        EXPECT_EQ(stored.getInt("healthPacks", -1), c.packs);
        EXPECT_EQ(stored.getInt("continueButton", -1), c.continueButton);
    }
}

TEST(MainMenu, BackKeyAsksToQuitOnlyWithNoPanelUpAndNotWhileLoading) {
    // A first run: the privacy panel is up and the back key does nothing;
    // once accepted it raises the prompt with the exit interstitial.
    std::vector<Json> actions = {key(0.4, "down"), key(0.5, "up"), dump(0.55, "PanelCanvas/ExitPanel"),
                                 click(0.6, kAccept), key(0.7, "down"), key(0.8, "up"),
                                 dump(0.85, "PanelCanvas/ExitPanel"), key(0.9, "down"), key(1.0, "up"),
                                 click(1.1, "PanelCanvas/ExitPanel/Card/No"), dump(1.15, "PanelCanvas/ExitPanel"),
                                 click(1.5, "MenuCanvas/NewGameButton")};
    // From the press of New Game to the gameplay scene, every frame.
    releaseBackKeyEachFrame(actions, 1.5 + 1.0 / 60.0, 1.7);
    // Quitting at 1.8 leaves time after the last scripted release at 1.7 for the gameplay scene to
    // have taken over.
    actions.push_back(quit(1.8));
    auto r = play("MainMenu", actions);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto prompt = dumpRecordsOf(r, "PanelCanvas/ExitPanel");
    // The three dumps are read by position: 0.55 with the privacy panel up, 0.85 after it was
    // accepted, and 1.15 after STAY.
    ASSERT_EQ(prompt.size(), 3u);
    EXPECT_FALSE(activeIn(prompt[0])) << "the privacy panel holds the back key";
    EXPECT_TRUE(activeIn(prompt[1]));
    EXPECT_FALSE(activeIn(prompt[2])) << "STAY closes the prompt";

    const auto exits = where(r, "ads", "placement", "showExitInterstitial");
    // This message marks the point where the loading hold is over. The checks below compare frames
    // against it, as the interstitial must not be asked for before then.
    const auto hold = where(r, "log", "message", "slider1: 1");
    const auto gameplay = where(r, "scene", "name", "GamePlay");
    ASSERT_EQ(gameplay.size(), 1u);
    ASSERT_FALSE(hold.empty());
    // The release at 0.5 asks for nothing, because the privacy panel is up. Those at 0.8 and 1.0
    // ask once each. Of the 12 releases scripted during loading only one gets through, which makes
    // three in all.
    ASSERT_EQ(exits.size(), 3u) << "two with the prompt, and one in the frame after the hold";
    EXPECT_LT(exits[1]["time"].get<double>(), 1.5) << "none while loading";
    EXPECT_GT(exits[2]["frame"].get<int>(), hold[0]["frame"].get<int>());
    EXPECT_EQ(exits[2]["frame"], gameplay[0]["frame"]) << "the menu's last frame";
}

// With privacy and consent stored beforehand there is no panel to answer, and the ads have two
// seconds to load before the first press. An earlier press would find no ad ready, and the prompt
// would not have to wait.
TEST(MainMenu, TheQuitPromptComesUpOnlyOnceTheExitAdIsClosedByTheBackKey) {
    // A later launch: the ads are loaded by the time the back key asks to
    // quit, so the exit interstitial shows first and the prompt waits.
    auto r = play("MainMenu",
                  {key(2.0, "down"), key(2.1, "up"), dump(2.5, "PanelCanvas/ExitPanel"), key(3.0, "down"),
                   key(3.1, "up"), dump(3.2, "PanelCanvas/ExitPanel"), quit(3.5)},
                  {"--pref", "privacy=1", "--pref", "ConsentSet=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto shown = where(r, "ads", "call", "interstitial.opening");
    const auto closed = where(r, "ads", "call", "interstitial.closed");
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(closed.size(), 1u);
    // The ad opens at about 2.1, when the key is released, and the headless viewer would close it
    // 2 s later, near 4.1. A close at 3.0 can therefore only be the second key press.
    EXPECT_NEAR(closed[0]["realtime"].get<double>(), 3.0, 0.05) << "closed by the back key, not by the viewer";
    const auto prompt = dumpRecordsOf(r, "PanelCanvas/ExitPanel");
    ASSERT_EQ(prompt.size(), 2u);
    EXPECT_FALSE(activeIn(prompt[0])) << "not under the ad";
    EXPECT_TRUE(activeIn(prompt[1])) << "up once the ad is gone, and the key that closed it did not close it too";
}

TEST(FrontEnd, AnAdLeavesTheMissionAndItsPausePanelAsTheyWere) {
    // NEW GAME's ad is up while the mission loads (the headless viewer
    // closes it 2 s later); the pause panel's ad comes and goes with the
    // panel open.
    auto r = play("MainMenu",
                  {click(2.0, "MenuCanvas/NewGameButton"), call(6.0, "GamePlayManager", "pauseGame"),
                   dump(9.0, "PanelCanvas/PausePanel"), quit(9.1)},
                  {"--pref", "privacy=1", "--pref", "ConsentSet=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto opened = where(r, "ads", "call", "interstitial.opening");
    const auto closed = where(r, "ads", "call", "interstitial.closed");
    const auto mission = where(r, "scene", "name", "GamePlay");
    // Index 0 is the ad of NEW GAME and index 1 that of the pause panel. The comparisons below
    // depend on there being exactly these two, in this order.
    ASSERT_EQ(opened.size(), 2u);
    ASSERT_EQ(closed.size(), 2u);
    ASSERT_EQ(mission.size(), 1u);
    // Realtime runs on under an ad while the game's time stands still. Comparing realtime shows
    // that the scene became active before the ad closed; comparing time on the next check shows
    // that no game time passed meanwhile.
    EXPECT_LT(mission[0]["realtime"].get<double>(), closed[0]["realtime"].get<double>()) << "active under the ad";
    EXPECT_EQ(mission[0]["time"], opened[0]["time"]) << "the mission's clock waited for the ad";
    const auto panel = dumpRecordsOf(r, "PanelCanvas/PausePanel");
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_GT(panel[0]["realtime"].get<double>(), closed[1]["realtime"].get<double>());
    EXPECT_TRUE(activeIn(panel[0])) << "the pause panel is still open after its ad";
    // The dump comes later in realtime than the ad's closing but carries the same game time, so
    // the clock did not start again when the ad went away.
    EXPECT_EQ(panel[0]["time"], closed[1]["time"]) << "and the game still paused";
}

TEST(MainMenu, NewGameRelocksAndTheStoreButtonsOpenTheirPages) {
    // Progress starts at five unlocked missions, so the lock on mission 2 can only be there
    // because toNewGame put it back. Calling the method directly leaves the menu open for the
    // clicks that follow.
    auto r = play("MainMenu",
                  {call(0.5, "MainMenu", "toNewGame"), click(0.6, "MenuCanvas/RateButton"),
                   click(0.7, "MenuCanvas/MoreGamesButton"), click(0.8, "MenuCanvas/PromotedGame"),
                   click(0.9, "PanelCanvas/PrivacyPanel/Card/ReadPolicy"), click(1.0, "MenuCanvas/LevelsButton"),
                   dump(1.2, "LevelCanvas/Mission2/Lock"), quit(1.3)},
                  {"--pref", "unlockedLevels=5", "--pref", "continueButton=0"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Json> written;
    // The window around 0.5 holds just the writes of toNewGame. The first frame's defaults fall
    // before it and whatever the later clicks store falls after it.
    for (const auto& s : r.records("settings"))
        if (s["time"].get<double>() > 0.4 && s["time"].get<double>() < 0.55) written.push_back(s);
    // Both values are set before the single save, so one save carries the whole reset. A save
    // between them could leave a file with the missions locked again but the old continue state.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0]["key"], "unlockedLevels");
    EXPECT_EQ(written[0]["value"], 1);
    EXPECT_EQ(written[1]["key"], "continueButton");
    EXPECT_EQ(written[1]["value"], 1);
    EXPECT_EQ(written[2]["op"], "save");
    EXPECT_TRUE(activeIn(dumpRecordsOf(r, "LevelCanvas/Mission2/Lock")[0])) << "mission 2 is locked again";
    std::vector<std::string> urls;
    for (const auto& u : r.records("url")) urls.push_back(u["url"]);
    // The addresses follow the order of the clicks at 0.6, 0.7, 0.8 and 0.9, so a button wired to
    // another button's page fails even if every page is opened once.
    EXPECT_EQ(urls, (std::vector<std::string>{"market://details?id=com.frontline.sniper",
                                              "market://search?q=pub:Frontline+Games",
                                              "market://details?id=com.frontline.commando",
                                              "https://frontline-games.example/privacy"}));
}

TEST(MainMenu, QuittingFromThePromptEndsTheRunCleanlyAndReportsIt) {
    const std::string file = settingsFile("quit");
    // The stored privacy answer keeps the panel away, so the first release of the back key raises
    // the prompt. It comes early enough that no loaded ad holds the prompt back before YES is
    // clicked at 0.6.
    auto r = play("MainMenu", {key(0.4, "down"), key(0.5, "up"), click(0.6, "PanelCanvas/ExitPanel/Card/Yes")},
                  {"--pref", "privacy=1", "--settings", file, "--seconds", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.records("quit").size(), 1u);
    EXPECT_LT(r.records("quit")[0]["time"].get<double>(), 0.7) << "the run ended at YES, not at the time limit";
    const auto exits = where(r, "analytics", "id", "GameExitted:MainMenu:1");
    ASSERT_EQ(exits.size(), 1u);
    fl::Settings stored;
    std::string error;
    ASSERT_TRUE(stored.open(file, error)) << error;
    EXPECT_EQ(stored.getInt("healthPacks", -1), 3) << "the engine saved the first-run defaults on the way out";
}

TEST(PrivacyPolicy, AcceptStoresAndStartsAdsAnalyticsAndTheBanner) {
    auto r = play("MainMenu", {click(0.5, kAccept), dump(0.55, "PanelCanvas/PrivacyPanel"), dumpStatic(0.55),
                               quit(2.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(activeIn(dumpRecordsOf(r, "PanelCanvas/PrivacyPanel")[0]));
    // The flag is true here although the panel has just closed. It goes with the back key being
    // free to work, as the test of the end panels also expects in the menu.
    EXPECT_TRUE(dumpRecordsOf(r, "GameConstants")[0]["values"]["policyPanelOn"]);
    // In order on the click's frame: the consent through the ad facade, the
    // network started with it, analytics started, the acceptance stored.
    std::vector<std::string> order;
    // The whole trace is walked, not one kind of record at a time, because the order between
    // settings, ads and log records is what is being checked.
    for (const auto& rec : r.trace) {
        // The click at 0.5 s falls on frame 30, at 60 frames a second. Moving the click means
        // changing this number too.
        if (rec["frame"] != 30) continue;
        // A save record has no key, so its entry ends in a blank: the expected list has "save "
        // with the space.
        if (rec["kind"] == "settings") order.push_back(rec["op"].get<std::string>() + " " + rec.value("key", ""));
        if (rec["kind"] == "ads") order.push_back(rec.value("placement", rec.value("call", "")));
        if (rec["kind"] == "log" && rec["message"] == "analytics: initialised") order.push_back("analytics");
    }
    // The consent is set and saved before the network is initialised, so the network starts with
    // an answer already on disk. The privacy key comes last with a save of its own, once
    // everything the acceptance starts is under way.
    EXPECT_EQ(order, (std::vector<std::string>{"initializeSDK", "set ConsentSet", "save ", "mediation.consent",
                                               "initialize", "analytics", "set privacy", "save "}));
    EXPECT_EQ(where(r, "settings", "key", "ConsentSet")[0]["value"], 1);
    const auto objectEvent = where(r, "analytics", "id", "eventName");
    ASSERT_EQ(objectEvent.size(), 1u);
    // The click at 0.5 plus 0.25 s gives 0.75. The tolerance of 0.02 is a little more than one
    // frame, which lasts about 0.0167 s.
    EXPECT_NEAR(objectEvent[0]["time"].get<double>(), 0.75, 0.02) << "the analytics object 0.25 s later";
    const auto banner = where(r, "ads", "placement", "showBanner");
    ASSERT_EQ(banner.size(), 1u);
    // The banner is asked for one second after the answer, 0.5 + 1.0, and the run goes on to 2.0
    // so that it is reached.
    EXPECT_NEAR(banner[0]["time"].get<double>(), 1.5, 0.02);
}

TEST(PrivacyPolicy, DeclineStoresNothingButConsentAndAsksAgainNextVisit) {
    // The visit to level selection and back loads the menu a second time, which is what brings the
    // panel up again. The script then accepts, so one run covers both answers.
    auto r = play("MainMenu",
                  {click(0.5, kDecline), key(0.6, "down"), key(0.7, "up"), dump(0.75, "PanelCanvas/ExitPanel"),
                   dump(0.75, "PanelCanvas/PrivacyPanel"), click(1.6, "MenuCanvas/LevelsButton"),
                   click(1.8, "LevelCanvas/BackButton"), dump(2.0, "PanelCanvas/PrivacyPanel"),
                   click(2.1, kAccept), quit(3.5)});
    ASSERT_EQ(r.status, 0) << r.err;
    // The panel is already gone at 0.7, so what keeps the prompt away here is not the panel but
    // the wait that follows the answer.
    EXPECT_FALSE(activeIn(dumpRecordsOf(r, "PanelCanvas/ExitPanel")[0])) << "the back key waits for the loading screen";
    const auto panel = dumpRecordsOf(r, "PanelCanvas/PrivacyPanel");
    EXPECT_FALSE(activeIn(panel[0]));
    EXPECT_TRUE(activeIn(panel[1])) << "asked again on the next visit";
    const auto consent = where(r, "settings", "key", "ConsentSet");
    // The consent is written for both answers, 0 and then 1, while the privacy key is written only
    // for the acceptance. Since the decline leaves that key unset, the next visit asks again.
    ASSERT_EQ(consent.size(), 2u) << "each answer overwrites it";
    EXPECT_EQ(consent[0]["value"], 0);
    EXPECT_EQ(consent[1]["value"], 1);
    const auto privacy = where(r, "settings", "key", "privacy");
    ASSERT_EQ(privacy.size(), 1u);
    EXPECT_GT(privacy[0]["time"].get<double>(), 2.0) << "only the later acceptance";
    const auto banners = where(r, "ads", "placement", "showBanner");
    // Each answer brings its banner. With the same one second delay the banner for the acceptance
    // at 2.1 falls near 3.1, inside the run that ends at 3.5.
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_NEAR(banners[0]["time"].get<double>(), 1.5, 0.02) << "the banner follows a decline too";
    EXPECT_EQ(where(r, "analytics", "id", "eventName").size(), 1u) << "no analytics object after the decline";
    // The second menu's adapter copy removed itself: one adapter, started once.
    EXPECT_EQ(where(r, "log", "message", "Package Name IS :com.frontline.sniper").size(), 1u);
    // Both answers go through the same adapter, and the second must not start the network again.
    EXPECT_EQ(where(r, "ads", "call", "initialize").size(), 1u);
}

// Here the menu is reached again from a mission's pause panel, not from level selection. State
// left by the first visit must not free the back key while the panel is up for the second time.
TEST(PrivacyPolicy, AfterADeclineAndAMissionThePanelStillHoldsTheBackKey) {
    auto r = play("MainMenu", {click(0.5, kDecline), click(0.6, "MenuCanvas/NewGameButton"),
                               call(1.5, "GamePlayManager", "pauseGame"), click(1.6, "PanelCanvas/PausePanel/Card/Menu"),
                               dump(1.8, "PanelCanvas/PrivacyPanel"), key(1.9, "down"), key(2.0, "up"),
                               dump(2.1, "PanelCanvas/ExitPanel"), quit(2.2)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{"MainMenu", "GamePlay", "MainMenu"}));
    EXPECT_TRUE(activeIn(dumpRecordsOf(r, "PanelCanvas/PrivacyPanel")[0])) << "asked again";
    EXPECT_FALSE(activeIn(dumpRecordsOf(r, "PanelCanvas/ExitPanel")[0]));
    // No interstitial may even be asked for: a hidden prompt alone would not show that the key
    // press was ignored.
    EXPECT_TRUE(where(r, "ads", "placement", "showExitInterstitial").empty());
}

TEST(LevelSelection, LocksFollowTheStoredProgress) {
    // open is the number of missions without a lock, counted from mission 1.
    struct Case {
        std::vector<std::string> prefs;
        int open;
    };
    // Nothing stored leaves one mission open. A stored 9 is more than the eight missions on the
    // screen, so all of them are open and no lock is left.
    const std::vector<Case> cases = {{{}, 1}, {{"--pref", "unlockedLevels=5"}, 5}, {{"--pref", "unlockedLevels=9"}, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        std::vector<Json> actions;
        std::vector<std::string> paths;
        for (int n = 1; n <= 8; ++n) paths.push_back("LevelCanvas/Mission" + std::to_string(n) + "/Lock");
        for (const auto& p : paths) actions.push_back({{"at", 0.2}, {"do", "dump"}, {"object", p}});
        actions.push_back(dump(0.2, "LevelCanvas/PlayButton"));
        actions.push_back(quit(0.3));
        auto r = play("LevelSelection", actions, c.prefs);
        ASSERT_EQ(r.status, 0) << r.err;
        // A lock is active just for missions above open: with 5 stored, mission 5 has none and
        // mission 6 has one. The path list starts at 0, hence n - 1.
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(activeIn(dumpRecordsOf(r, paths[static_cast<std::size_t>(n - 1)])[0]), n > c.open) << "mission " << n;
        EXPECT_FALSE(activeIn(dumpRecordsOf(r, "LevelCanvas/PlayButton")[0])) << "no play button before a pick";
    }
}

TEST(LevelSelection, OnlyAnUnlockedPickShowsPlayAndThePickIsTheMissionPlayed) {
    // With five missions unlocked, 2 and 3 can be picked and 6 cannot. The dumps after the click
    // on 6 show what a refused pick leaves behind, and mission 3 is then picked to be played.
    auto r = play("LevelSelection",
                  {click(0.2, "LevelCanvas/Mission2"), dump(0.25, "LevelCanvas/PlayButton"),
                   click(0.3, "LevelCanvas/Mission6"), dump(0.35, "LevelCanvas/PlayButton"), dumpStatic(0.35),
                   dump(0.35, "@pickedLabel", "Text", {"text"}),
                   click(0.4, "LevelCanvas/Mission3"), click(0.5, "LevelCanvas/PlayButton"),
                   dump(0.52, "LoadingCanvas"), quit(1.0)},
                  {"--pref", "unlockedLevels=5"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto playButton = dumpRecordsOf(r, "LevelCanvas/PlayButton");
    EXPECT_TRUE(activeIn(playButton[0]));
    EXPECT_FALSE(activeIn(playButton[1])) << "a locked pick hides it";
    // Still 2 from the first pick. Had the locked pick been stored, this would be 6.
    EXPECT_EQ(dumpRecordsOf(r, "GameConstants")[0]["values"]["activeLevel"], 2) << "and changes nothing else";
    EXPECT_EQ(dumpRecordsOf(r, "@pickedLabel:Text")[0]["values"]["text"], "MISSION 2");
    EXPECT_TRUE(activeIn(dumpRecordsOf(r, "LoadingCanvas")[0]));
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{"LevelSelection", "GamePlay"}));
    const auto starts = where(r, "analytics", "status", "start");
    ASSERT_EQ(starts.size(), 1u);
    // The three candidates differ on purpose: 3 is the last pick, 2 the earlier one and 5 the
    // highest unlocked, so the score tells which one the mission started from.
    EXPECT_EQ(starts[0]["score"], 3) << "the pick, not the highest unlocked mission";
}

TEST(VehicleSelection, TheCarouselStopsAtTheFirstWrapsAfterTheLastAndStoresOnlyOnTheWayOn) {
    auto dumpCar = [](double at) { return dump(at, "VehicleSelection", "VehicleSelection", {"currentCar"}); };
    // The click on NEXT at 0.5 moves on to the second car just before MENU is pressed. Without it
    // the car shown would equal the stored one, and the check that leaving stores nothing would
    // prove nothing.
    auto r = play("VehicleSelection",
                  {click(0.2, "VehicleCanvas/PrevButton"), dumpCar(0.25), dump(0.25, "LuxurySaloon"),
                   click(0.3, "VehicleCanvas/NextButton"), dumpCar(0.35),
                   {{"at", 0.35}, {"do", "dump"}, {"object", "@carName"}, {"component", "Text"}, {"fields", {"text"}}},
                   dump(0.35, "LuxurySaloon"), dump(0.35, "HunchBackCoupe"),
                   click(0.4, "VehicleCanvas/NextButton"), dumpCar(0.45), click(0.5, "VehicleCanvas/NextButton"),
                   click(0.6, "VehicleCanvas/MenuButton"), dumpStatic(0.7), click(0.8, "MenuCanvas/LevelsButton"),
                   click(0.9, "LevelCanvas/VehicleButton"), click(1.0, "VehicleCanvas/NextButton"),
                   click(1.1, "VehicleCanvas/SelectButton"), dumpStatic(1.2), quit(1.3)},
                  {"--pref", "privacy=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto cars = dumpRecordsOf(r, "VehicleSelection:VehicleSelection");
    ASSERT_EQ(cars.size(), 3u);
    // PREV on the first car leaves it at 1. From there NEXT gives 2, and NEXT again gives 1, as
    // there are two cars.
    EXPECT_EQ(cars[0]["values"]["currentCar"], 1) << "no wrap downwards";
    EXPECT_EQ(cars[1]["values"]["currentCar"], 2);
    EXPECT_EQ(cars[2]["values"]["currentCar"], 1) << "past the last comes the first";
    EXPECT_EQ(dumpRecordsOf(r, "@carName:Text")[0]["values"]["text"], "HunchBack Coupe");
    // The saloon was dumped twice, at 0.25 and at 0.35. Index 1 is the later one, after the coupe
    // took its place.
    EXPECT_FALSE(activeIn(dumpRecordsOf(r, "LuxurySaloon")[1]));
    EXPECT_TRUE(activeIn(dumpRecordsOf(r, "HunchBackCoupe")[0]));
    const auto constants = dumpRecordsOf(r, "GameConstants");
    EXPECT_EQ(constants[0]["values"]["activeCharacter"], 1) << "leaving by the menu stores nothing";
    // On the second visit one NEXT and then SELECT store 2, so the carousel began again at the
    // first car and did not keep the unstored choice.
    EXPECT_EQ(constants[1]["values"]["activeCharacter"], 2);
    EXPECT_EQ(sceneNames(r).back(), "LevelSelection");
}

// The choice as a player makes it: level selection, VEHICLE, the coupe,
// SELECT, mission 8, PLAY; the car parked on the street is the coupe. The
// staff car by mission 4's camp is the saloon for the first choice.
TEST(VehicleSelection, TheChosenCarStandsInTheMissions) {
    // nextClicks is both the number of presses on NEXT and the expected result: 0 leaves the
    // saloon chosen, 1 gives the coupe.
    struct Case {
        int mission, nextClicks;
        const char *saloon, *coupe;
    };
    // Mission 8 is tried with the second car and mission 4 with the first, so a mission that
    // always shows the same model would fail in one of the two cases.
    for (const Case c : {Case{8, 1, "@m8carSaloon", "@m8carCoupe"}, Case{4, 0, "@m4carSaloon", "@m4carCoupe"}}) {
        SCOPED_TRACE(c.mission);
        std::vector<Json> actions = {click(0.2, "LevelCanvas/VehicleButton")};
        for (int i = 0; i < c.nextClicks; ++i) actions.push_back(click(0.4 + 0.1 * i, "VehicleCanvas/NextButton"));
        const std::string mission = "LevelCanvas/Mission" + std::to_string(c.mission);
        actions.insert(actions.end(), {click(0.7, "VehicleCanvas/SelectButton"), click(0.9, mission.c_str()),
                                       click(1.0, "LevelCanvas/PlayButton"), dump(2.5, c.saloon),
                                       dump(2.5, c.coupe), quit(2.6)});
        // All eight missions are unlocked so that mission 8 can be picked at all.
        auto r = play("LevelSelection", actions, {"--pref", "unlockedLevels=8", "--pref", "privacy=1"});
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(sceneNames(r).back(), "GamePlay");
        const auto saloon = dumpRecordsOf(r, c.saloon), coupe = dumpRecordsOf(r, c.coupe);
        ASSERT_EQ(saloon.size(), 1u);
        ASSERT_EQ(coupe.size(), 1u);
        // Both cars are in the scene and exactly one of them may be showing, so each case checks
        // the car that must be there and the one that must not.
        EXPECT_EQ(saloon[0]["values"]["activeInHierarchy"], c.nextClicks == 0);
        EXPECT_EQ(coupe[0]["values"]["activeInHierarchy"], c.nextClicks == 1);
    }
}

TEST(VehicleSelection, SelectVehicleAndLoadPlayerApplyTheChosenVariant) {
    // ModelB and Small start in opposite states, and Painted has two slots with only slot 1,
    // counted from 0, named for change. Each object the components act on thus gives a visible
    // result for one variant or the other.
    const std::string scene = R"({"name": "Garage", "objects": [
      {"id": "big", "name": "Big"}, {"id": "small", "name": "Small"},
      {"name": "Chooser", "components": [{"type": "SelectVehicle", "largeCar": "@big", "smallCar": "@small"}]},
      {"id": "a", "name": "ModelA"}, {"id": "b", "name": "ModelB", "active": false},
      {"name": "Models", "components": [{"type": "LoadPlayer", "objectsToRender": ["@a", "@b"]}]},
      {"name": "Painted", "components": [
        {"type": "MeshRenderer", "mesh": "Cube", "materials": [{"name": "Trim"}, {"name": "Grey"}]},
        {"type": "LoadPlayer", "isMaterial": true, "MaterialLayerNumber": 1,
         "materialToRender": [{"name": "Olive"}, {"name": "Maroon"}]}]},
      {"name": "Broken", "components": [{"type": "LoadPlayer", "objectsToRender": ["@a"]}]}]})";
    // The folder is passed as --scenes and the file's name matches the scene given as --scene, so
    // the run finds this scene in place of the shipped ones.
    fl::test::writeTempFile("garage/Garage.scene.json", scene);
    for (int variant : {1, 2}) {
        SCOPED_TRACE(variant);
        const std::string path = fl::test::writeTempFile(
            "script.json", Json{{"actions", {setStatic(0, "activeCharacter", variant), dump(0.1, "Big"),
                                             dump(0.1, "Small"), dump(0.1, "ModelA"),
                                             dump(0.1, "ModelB"),
                                             {{"at", 0.1}, {"do", "dump"}, {"object", "Painted"},
                                              {"component", "MeshRenderer"}, {"fields", {"materials"}}},
                                             quit(0.2)}}}.dump());
        auto r = fl::test::runFrontline({"--scenes", fl::test::tempDir() + "/garage", "--scene", "Garage", "--script",
                                         path});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(activeIn(dumpRecordsOf(r, "Big")[0]), variant == 1);
        EXPECT_EQ(activeIn(dumpRecordsOf(r, "Small")[0]), variant == 2);
        const auto materials = dumpRecordsOf(r, "Painted:MeshRenderer")[0]["values"]["materials"];
        EXPECT_EQ(materials[0]["name"], "Trim") << "other slots keep theirs";
        // Variants count from 1 and the lists from 0: variant 1 takes Olive and variant 2 takes
        // Maroon.
        EXPECT_EQ(materials[1]["name"], variant == 1 ? "Olive" : "Maroon");
        // "Broken" has no model for variant 2: it reports that and switches
        // its one model off, so ModelA's state tells which LoadPlayer ran last.
        const auto errors = r.errors();
        const bool reported = std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("no model for variant 2") != std::string::npos;
        });
        EXPECT_EQ(reported, variant == 2);
        // ModelB is inactive in the scene, so finding it active for variant 2 means LoadPlayer
        // switched it on.
        EXPECT_EQ(activeIn(dumpRecordsOf(r, "ModelB")[0]), variant == 2);
    }
}

TEST(FrontEnd, TheBackKeyGoesBackFromLevelAndVehicleSelectionAndAsksToQuitInTheMenu) {
    // Offline there is no exit ad, so the prompt comes up at once after the release at 2.05 and
    // the dump at 2.1 can see it.
    auto r = play("MainMenu",
                  {click(0.3, "MenuCanvas/LevelsButton"), key(0.6, "down"), key(0.65, "up"),
                   key(2.0, "down"), key(2.05, "up"), dump(2.1, "PanelCanvas/ExitPanel"),
                   click(2.2, "PanelCanvas/ExitPanel/Card/No"), click(2.4, "MenuCanvas/LevelsButton"),
                   click(2.6, "LevelCanvas/VehicleButton"), key(3.5, "down"), key(3.55, "up"), quit(3.8)},
                  {"--pref", "privacy=1", "--offline"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The back key from vehicle selection leads to the main menu, not to level selection where the
    // player came from. The release at 2.05 adds no scene, because in the menu it only raises the
    // prompt.
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{"MainMenu", "LevelSelection", "MainMenu", "LevelSelection",
                                                        "VehicleSelection", "MainMenu"}));
    const auto prompt = dumpRecordsOf(r, "PanelCanvas/ExitPanel");
    ASSERT_EQ(prompt.size(), 1u);
    EXPECT_TRUE(activeIn(prompt[0])) << "in the menu the back key asks to quit and stays there";
}

TEST(FrontEnd, MenuFromTheEndPanelsReachesAWorkingMainMenu) {
    struct Case {
        const char* name;
        std::vector<Json> toMenu;
    };
    // The completed panel is clicked 2.2 s after its trigger and the failed one after 0.2 s. Only
    // the way out of a failed mission passes through the confirm panel, which needs its own click.
    const std::vector<Case> cases = {
        {"completed", {setStatic(0.3, "enemyDeadCount", 6), click(2.5, "PanelCanvas/LevelCompletePanel/Card/Menu")}},
        {"failed", {setStatic(0.3, "isLevelFail", true), click(0.5, "PanelCanvas/LevelFailPanel/Card/Menu"),
                    click(0.7, "PanelCanvas/ConfirmPanel/Card/Yes")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Json> actions = c.toMenu;
        actions.push_back(dumpStatic(2.9));
        actions.push_back(click(3.0, "MenuCanvas/NewGameButton"));
        actions.push_back(quit(3.5));
        // The run begins in GamePlay, so the first visit to the main menu is the one made from the
        // end panel. It has to work without anything an earlier menu would have set up.
        auto r = play("GamePlay", actions, {"--pref", "privacy=1", "--pref", "continueButton=1"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(sceneNames(r), (std::vector<std::string>{"GamePlay", "MainMenu", "GamePlay"}));
        EXPECT_EQ(dumpRecordsOf(r, "GameConstants")[0]["values"]["policyPanelOn"], true) << "the back key works there";
        const auto starts = where(r, "analytics", "status", "start");
        ASSERT_EQ(starts.size(), 2u);
        // In the completed case mission 1 was just won, yet the second start still has score 1:
        // NEW GAME goes back to the beginning and does not carry on from the progress made.
        EXPECT_EQ(starts[1]["score"], 1) << "the new game plays mission 1";
        EXPECT_EQ(where(r, "ads", "placement", "showPlayButtonInterstitial").size(), 1u);
    }
}

// menu -> privacy -> levels -> mission 1 -> complete -> next -> pause ->
// menu -> continue, from a fresh settings file.
std::vector<Json> campaignWalk() {
    // The online and the offline test share this walk, and the dumps are read by position. The
    // first dumpStatic at 5.2 comes after mission 1 is won, the second at 8.0 after CONTINUE, so
    // an added dump would shift those indexes.
    return {click(0.5, kAccept),
            click(2.0, "MenuCanvas/LevelsButton"),
            click(2.2, "LevelCanvas/Mission1"),
            click(2.3, "LevelCanvas/PlayButton"),
            setStatic(3.0, "enemyDeadCount", 6),
            dumpStatic(5.2),
            click(5.5, "PanelCanvas/LevelCompletePanel/Card/Next"),
            call(6.5, "GamePlayManager", "pauseGame"),
            click(6.7, "PanelCanvas/PausePanel/Card/Menu"),
            dump(7.0, "MenuCanvas/ContinueButton"),
            click(7.2, "MenuCanvas/ContinueButton"),
            dumpStatic(8.0),
            quit(8.5)};
}

TEST(FrontEnd, ACampaignFromAFreshSettingsFileRunsThroughEveryScreenWithItsAdsAndAnalytics) {
    auto r = play("MainMenu", campaignWalk());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{"MainMenu", "LevelSelection", "GamePlay", "GamePlay",
                                                       "MainMenu", "GamePlay"}));
    EXPECT_EQ(dumpRecordsOf(r, "GameConstants")[0]["values"]["activeLevel"], 2) << "mission 1 completed";
    EXPECT_TRUE(activeIn(dumpRecordsOf(r, "MenuCanvas/ContinueButton")[0])) << "a campaign is under way";
    EXPECT_EQ(dumpRecordsOf(r, "GameConstants")[1]["values"]["activeLevel"], 2) << "continue resumes at mission 2";

    // The service calls the player's walk leads to.
    std::vector<std::string> calls;
    // Here the adapter's calls are wanted, so records that carry only a placement are passed over;
    // the placements are checked on their own below.
    for (const auto& a : r.records("ads"))
        if (a.contains("call")) calls.push_back(a["call"]);
    auto count = [&](const char* c) { return std::count(calls.begin(), calls.end(), c); };
    // The network starts once for the whole walk. Banner and interstitial calls have only a lower
    // limit.
    EXPECT_EQ(count("initialize"), 1);
    EXPECT_GE(count("banner.load"), 1);
    EXPECT_GE(count("banner.show"), 1);
    EXPECT_GE(count("interstitial.show"), 2);
    EXPECT_EQ(placements(r), (std::vector<std::string>{
                                 "initializeSDK", "showBanner",              // privacy answered
                                 "hideBanner",                                // mission 1 starts
                                 "showSuccessInterstitial", "showBanner",     // mission 1 complete
                                 "hideBanner",                                // mission 2 starts
                                 "showBanner", "showPauseMenuInterstitial",   // pause
                                 "showBanner",                                // back to the menu
                                 "showPlayButtonInterstitial", "hideBanner"})); // continue

    // The analytics events, in the order they were queued.
    std::vector<std::string> events;
    // Events with an id are listed by it. Progress events have none and are written as status and
    // score, so a start of mission 2 reads "start 2".
    for (const auto& a : r.records("analytics"))
        events.push_back(a.contains("id") ? a["id"].get<std::string>()
                                          : a["status"].get<std::string>() + " " + a["score"].dump());
    // Mission 2 appears twice: once through NEXT after mission 1, and once through CONTINUE after
    // the walk went back to the menu. Only the won mission has complete entries.
    const std::vector<std::string> expected = {
        "eventName",
        "screenName:GamePlay:1", "start 1", "gameStart:Levels:1",
        "complete 1", "LevelComplete:levelNumber:1", "LevelComplete:Levels:1",
        "screenName:GamePlay:2", "start 2", "gameStart:Levels:1",
        "screenName:GamePlay:2", "start 2", "gameStart:Levels:1"};
    // More events may follow the 13 listed, so only the front of the list is compared. This check
    // must come first, as the range below would run past the end of a shorter list.
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + static_cast<long>(expected.size())), expected);

    fl::AnalyticsQueue queue;
    std::string error;
    ASSERT_TRUE(queue.open(fl::test::tempDir() + "/analytics-queue.db", error)) << error;
    // The queue's file is opened after the run, so the count shows that the events outlived the
    // game and agree in number with the trace.
    EXPECT_EQ(queue.size(), r.records("analytics").size()) << "every event is in the durable queue";
}

TEST(FrontEnd, OfflineTheSameWalkNeitherBlocksNorLosesAnEvent) {
    auto r = play("MainMenu", campaignWalk(), {"--offline"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sceneNames(r), (std::vector<std::string>{"MainMenu", "LevelSelection", "GamePlay", "GamePlay",
                                                       "MainMenu", "GamePlay"}));
    // The adapter waits for the network (a retry every 5 s); a banner asked
    // for meanwhile fails to load, and nothing is shown.
    for (const auto& a : r.records("ads")) {
        // A record with only a placement gives an empty call and passes: the game may still ask
        // for ads offline. Of the adapter's calls only a banner load and its failure are allowed.
        const std::string c = a.value("call", "");
        EXPECT_TRUE(c.empty() || c == "banner.load" || c == "banner.failedToLoad") << a.dump();
    }
    // The mission's completion is still reported without a network, which shows that the walk was
    // played through and not just clicked past.
    EXPECT_FALSE(where(r, "analytics", "status", "complete").empty());
    fl::AnalyticsQueue queue;
    std::string error;
    ASSERT_TRUE(queue.open(fl::test::tempDir() + "/analytics-queue.db", error)) << error;
    // As many events are queued as were traced, so being offline drops none of them.
    EXPECT_EQ(queue.size(), r.records("analytics").size());
}

} // namespace
} // namespace game
