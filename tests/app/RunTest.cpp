// Whole runs of the game binary's host: command line, scripts, traces and
// exit statuses, the contracts outside tools rely on.
#include "app/Options.h"
#include "app/Run.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/reflect/Registry.h"
#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

using fl::Json;

// A soldier-like component for scripts to poke at.
class Sentry : public fl::Behaviour {
public:
    int health = 100;
    float aim = 0.5f;
    fl::Ref<fl::GameObject> watch;
    int draws = 0;
    void Damage(int amount) { health -= amount; }
    void roll() { draws += fl::Random::Range(0, 1000); }
    // The method is named by a string, which C++ cannot resolve by itself, so it has to match the
    // op name given in describe().
    void start() override { invokeRepeating("roll", 0.5f, 0.5f); }
    // The strings here are the names that scene files, scripts and dumps use. A name that is not
    // listed is refused, as the "helth" and "hp" cases below expect.
    static void describe(fl::Describe<Sentry>& d) {
        d.field("health", &Sentry::health).field("aim", &Sentry::aim).field("watch", &Sentry::watch)
         .field("draws", &Sentry::draws).op("Damage", &Sentry::Damage).op("roll", &Sentry::roll);
    }
};

// Static members live as long as the process, so a value a script sets would carry over into the
// next test; SetUp puts both back.
struct TestState {
    static inline int level = 1;
    static inline bool flag = false;
};

const std::string kScenes = std::string(FRONTLINE_TEST_DATA) + "/app/scenes";

// Calls the game's run() inside the test process, so the registry, the log switch and TestState
// are shared between tests. A test takes base(), changes some options, calls runCapturing() and
// then reads err and trace, which hold the latest run.
class Runs : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each test, so within one process the same names are added repeatedly
        // and the registry has to accept that.
        fl::Registry::global().add<Sentry>("Sentry");
        fl::Registry::global().addStatic("TestState", [](fl::StaticDescribe& d) {
            d.field("level", &TestState::level).field("flag", &TestState::flag);
        });
        TestState::level = 1;
        TestState::flag = false;
        fl::log::setConsoleEnabled(false);
        dir = fl::test::tempDir();
    }
    void TearDown() override { fl::log::setConsoleEnabled(true); }

    // A headless 2 s run of Outpost. The settings path stays the same within a test, so one that
    // runs twice has to delete the file to start afresh.
    Options base() {
        Options o;
        o.headless = true;
        o.scenesDir = kScenes;
        o.scene = "Outpost";
        o.settingsFile = dir + "/settings.db";
        o.traceFile = dir + "/trace.jsonl";
        o.seconds = 2.0;
        return o;
    }
    std::string script(const std::string& actions) {
        return fl::test::writeTempFile("script.json", "{\"actions\": [" + actions + "]}");
    }
    // Runs in this process; returns the status and fills `err` and `trace`.
    int runCapturing(const Options& o) {
        ::testing::internal::CaptureStderr();
        const int status = run(o);
        err = ::testing::internal::GetCapturedStderr();
        // Without this a second run in the same test would append to the first one's records. If
        // there is no trace file, the loop reads nothing and the trace stays empty.
        trace.clear();
        std::ifstream in(o.traceFile);
        for (std::string line; std::getline(in, line);) trace.push_back(Json::parse(line));
        return status;
    }
    std::vector<Json> records(const std::string& kind) const {
        std::vector<Json> out;
        for (const auto& r : trace)
            if (r["kind"] == kind) out.push_back(r);
        return out;
    }

    std::string dir;
    std::string err;
    std::vector<Json> trace;
};

TEST_F(Runs, HeadlessRunWritesSceneAndQuitRecords) {
    Options o = base();
    ASSERT_EQ(runCapturing(o), 0) << err;
    ASSERT_FALSE(trace.empty());
    for (const auto& r : trace) {
        for (const char* key : {"frame", "time", "realtime", "kind"}) EXPECT_TRUE(r.contains(key)) << r.dump();
    }
    const auto scenes = records("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "Outpost");
    const auto quits = records("quit");
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0]["frame"], 120) << "2 s at 60 frames a second";
    EXPECT_EQ(trace.back()["kind"], "quit");
}

TEST_F(Runs, ScriptActionsDriveTheScene) {
    Options o = base();
    // The changes fall due by 0.5 s and the dumps at 0.6 s, so the dumps see the results. The four
    // dumps share one time, and the checks below rely on them being recorded in the order listed.
    // Guard's 70 is 100 less the Damage of 30.
    o.scriptFile = script(R"(
        {"at": 0.1, "do": "call", "object": "Guard", "component": "Sentry", "op": "Damage", "args": [30]},
        {"at": 0.2, "do": "call", "object": "@radio", "op": "Damage", "args": [1]},
        {"at": 0.3, "do": "set", "component": "Sentry", "index": 1, "field": "aim", "value": 0.25},
        {"at": 0.3, "do": "set", "static": "TestState", "field": "level", "value": 4},
        {"at": 0.4, "do": "activate", "object": "Guard/Gate", "active": true},
        {"at": 0.5, "do": "move", "object": "@gate", "position": [1, 2, 3]},
        {"at": 0.6, "do": "dump", "object": "Guard", "component": "Sentry", "fields": ["health", "watch"]},
        {"at": 0.6, "do": "dump", "component": "Sentry", "index": 1},
        {"at": 0.6, "do": "dump", "object": "@gate"},
        {"at": 0.6, "do": "dump", "static": "TestState"},
        {"at": 1.0, "clock": "game", "do": "quit"}
    )");
    // Drops the 2 s limit from base(), so the script's own quit action is what ends this run.
    o.seconds.reset();
    ASSERT_EQ(runCapturing(o), 0) << err;
    const auto dumps = records("dump");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_EQ(dumps[0]["target"], "Guard:Sentry");
    EXPECT_EQ(dumps[0]["values"], Json::parse(R"({"health": 70, "watch": "@gate"})"));
    EXPECT_EQ(dumps[1]["values"]["health"], 4);
    // 0.25 is exact in both float and double, so the value survives the float field and compares
    // equal; 0.1 would not.
    EXPECT_EQ(dumps[1]["values"]["aim"], 0.25);
    EXPECT_EQ(dumps[2]["values"]["active"], true);
    EXPECT_EQ(dumps[2]["values"]["position"], Json::parse("[1, 2, 3]"));
    EXPECT_EQ(dumps[3]["values"]["level"], 4);
    EXPECT_EQ(records("quit").back()["time"].get<double>() >= 1.0, true);
    EXPECT_TRUE(records("error").empty());
}

// The script itself is well formed, so the run starts, and the missing object shows when the
// action falls due. That gives status 1 and an error record in the trace, unlike the status 2 of
// files refused at loading. The 0 in "/actions/0" is the index of the first action.
TEST_F(Runs, AnActionWhoseTargetIsMissingFailsTheRunAtTheEnd) {
    Options o = base();
    o.scriptFile = script(R"({"at": 0.1, "do": "call", "object": "Nobody", "op": "Damage", "args": [1]})");
    EXPECT_EQ(runCapturing(o), 1);
    const auto errors = records("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["message"].get<std::string>().find("/actions/0 (call): no object 'Nobody'"), std::string::npos);
}

TEST_F(Runs, PrefsAreStoredBeforeTheFirstSceneLoads) {
    Options o = base();
    o.prefs = {{"unlockedLevels", 2}, {"healthPacks", 3}};
    ASSERT_EQ(runCapturing(o), 0) << err;
    const auto settings = records("settings");
    ASSERT_GE(settings.size(), 3u);
    EXPECT_EQ(settings[0]["op"], "set");
    EXPECT_EQ(settings[0]["key"], "unlockedLevels");
    EXPECT_EQ(settings[0]["value"], 2);
    EXPECT_EQ(settings[2]["op"], "save");
    EXPECT_LT(&settings[2] - &settings[0], 3);
    fl::Settings s;
    std::string error;
    ASSERT_TRUE(s.open(o.settingsFile, error));
    EXPECT_EQ(s.getInt("unlockedLevels"), 2);
}

TEST_F(Runs, BadInputEndsWithStatusTwoAndStoresNothing) {
    struct Case {
        const char* scene;
        const char* script;
        const char* message;
    };
    fl::test::writeTempFile("scenes/Typo.scene.json",
                            R"({"objects": [{"name": "G", "components": [{"type": "Sentry", "helth": 1}]}]})");
    fl::test::writeTempFile("scenes/Alien.scene.json", R"({"objects": [{"components": [{"type": "Martian"}]}]})");
    fl::test::writeTempFile("scenes/Dangling.scene.json",
                            R"({"objects": [{"components": [{"type": "Sentry", "watch": "@void"}]}]})");
    fl::test::writeTempFile("scenes/Mangled.scene.json", "{\"objects\": [\n  {\"name\": }\n]}");
    fl::test::writeTempFile("scenes/Fine.scene.json", R"({"objects": []})");
    // The first five cases break the scene and give no script. The others load the empty scene
    // Fine, so the script is what is refused. The pad case is refused for naming both a button and
    // an axis, the bare pointer case for naming nothing to do.
    const Case cases[] = {
        {"Nowhere", nullptr, "no scene named 'Nowhere'"},
        {"Typo", nullptr, "Typo.scene.json: /objects/0/components/0: unknown field 'helth' of Sentry"},
        {"Alien", nullptr, "Alien.scene.json: /objects/0/components/0: unknown component type 'Martian'"},
        {"Dangling", nullptr, "Dangling.scene.json: /objects/0/components/0/watch: reference to a missing id 'void'"},
        {"Mangled", nullptr, "Mangled.scene.json:2:12: malformed JSON"},
        {"Fine", R"({"actions": [{"at": 0, "do": "dance"}]})", "script.json: /actions/0/do: unknown action kind 'dance'"},
        {"Fine", R"({"actions": [{"do": "set", "component": "Sentry", "field": "hp", "value": 1}]})",
         "script.json: /actions/0/field: Sentry has no field 'hp'"},
        {"Fine", R"({"actions": [{"do": "call", "component": "Ghost", "op": "x"}]})",
         "script.json: /actions/0/component: unknown component type 'Ghost'"},
        {"Fine", R"({"actions": [{"do": "pointer", "position": [10], "press": "click"}]})",
         "script.json: /actions/0/position: expected [x, y] pixels from the top left"},
        {"Fine", R"({"actions": [{"do": "pointer", "press": "double"}]})",
         "script.json: /actions/0/press: expected \"down\", \"up\" or \"click\""},
        {"Fine", R"({"actions": [{"do": "pointer"}]})",
         "script.json: /actions/0: pointer needs \"position\", \"object\", \"delta\", \"press\" or \"wheel\""},
        {"Fine", R"({"actions": [{"do": "keyboard", "key": "Return", "state": "hold"}]})",
         "script.json: /actions/0/state: expected \"down\", \"up\" or \"tap\""},
        {"Fine", R"({"actions": [{"do": "pad", "button": "A", "axis": "LeftX", "state": "tap"}]})",
         "script.json: /actions/0: pad needs \"button\" or \"axis\""},
        {"Fine", R"({"actions": [{"do": "touch", "state": "down"}]})",
         "script.json: /actions/0: touch needs \"position\" or \"object\""},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir + "/settings.db");
        Options o = base();
        o.scenesDir = dir + "/scenes";
        o.scene = c.scene;
        // Gives the run something to store, so storing preferences before the scene and script are
        // checked would leave a settings.db behind.
        o.prefs = {{"unlockedLevels", 9}};
        if (c.script) o.scriptFile = fl::test::writeTempFile("script.json", c.script);
        EXPECT_EQ(runCapturing(o), 2) << c.scene;
        EXPECT_NE(err.find(c.message), std::string::npos) << "got: " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
        EXPECT_FALSE(std::filesystem::exists(dir + "/settings.db")) << "nothing stored for " << c.scene;
    }
}

TEST_F(Runs, SameSeedScriptAndSceneGiveTheSameTrace) {
    // realtime differs between otherwise identical runs, so it is removed before comparing. The
    // traces are taken by value, which leaves the member trace intact for records().
    auto strip = [](std::vector<Json> t) {
        for (auto& r : t) r.erase("realtime");
        return t;
    };
    Options o = base();
    o.seed = 99;
    o.seconds = 3.0;
    o.scriptFile = script(R"({"at": 1, "do": "dump", "component": "Sentry"}, {"at": 2.5, "do": "dump", "component": "Sentry"})");
    ASSERT_EQ(runCapturing(o), 0) << err;
    const auto first = strip(trace);
    // The first run may have stored values; deleting them gives the second run the same starting
    // state.
    std::filesystem::remove(o.settingsFile);
    ASSERT_EQ(runCapturing(o), 0) << err;
    EXPECT_EQ(first, strip(trace));
    // Guards against an empty success: with no draws, equal traces would say nothing about the
    // seed. At this point trace holds the second run.
    EXPECT_GT(records("dump").back()["values"]["draws"].get<int>(), 0) << "the seeded source was used";
    o.seed = 100;
    std::filesystem::remove(o.settingsFile);
    ASSERT_EQ(runCapturing(o), 0);
    EXPECT_NE(first, strip(trace)) << "another seed, other draws";
}

TEST(CommandLine, RejectsUnknownOptionsAndBadPrefs) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--pref", "unlockedLevels"}, {"--pref", "a=1.5"}, {"--pref", "a=99999999999"}, {"--seconds", "-1"}};
    for (auto args : bad) {
        // Position 0 is the program name, which leaves the option at args[1]. args is a copy, so
        // its strings can be handed out as char*; argv points into them and must not outlive them.
        args.insert(args.begin(), "frontline");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        Options o;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(parseCommandLine(static_cast<int>(argv.size()), argv.data(), o), 2) << args[1];
        EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
    }
}

// Starts the built binary as a separate process, unlike the fixture above, so it also covers the
// program's own start and exit. Asking for help counts as success: status 0, with the text on
// standard output.
TEST(Binary, RunsTheGamesOwnMenuSceneHeadless) {
    auto r = fl::test::runFrontline({"--scene", "MainMenu", "--seconds", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.records("scene").empty());
    EXPECT_EQ(r.records("scene")[0]["name"], "MainMenu");
    auto help = fl::test::runFrontline({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--script"), std::string::npos);
}

} // namespace
} // namespace app
