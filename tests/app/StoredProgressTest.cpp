// The stored progress seen from whole runs: a run never throws away a file
// another copy of the game holds or one that is not the game's, a run whose
// saves failed says so in its exit status, and the optional analytics queue
// never stops the game.
#include "platform/settings/Database.h"
#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"
#include "support/HeldStore.h"
#include "support/ChildProcess.h"
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// Returns the whole file as a string, and an empty one when it cannot be opened. The dangling link
// below relies on that: it reads as empty before and after the run.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StoredProgress, ARunWhoseSavesFailEndsWithStatusOneAndSaysSoOnce) {
    const std::string file = fl::test::tempDir() + "/refusing.db";
    {
        // The inner scope closes this connection before the game opens the same file.
        fl::Database refusing;
        std::string error;
        // The file opens normally and has the game's application id, so it is not turned away as
        // foreign. The trigger then aborts each INSERT, so opening works and saving fails.
        ASSERT_TRUE(refusing.open(file, {"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                                         "CREATE TRIGGER refuse BEFORE INSERT ON settings "
                                         "BEGIN SELECT RAISE(ABORT, 'the disk refuses writes'); END",
                                         // The game's own store, whose writes fail.
                                         "PRAGMA application_id = " + std::to_string(fl::Database::kGameApplicationId)},
                                  "test database", error))
            << error;
    }
    const auto r = fl::test::runFrontline({"--scene", "MainMenu", "--seconds", "0.5", "--settings", file, "--pref",
                                           "unlockedLevels=3"});
    EXPECT_EQ(r.status, 1) << r.err;
    std::size_t told = 0;
    // Counts the occurrences, starting the next search one character after the last hit. Several
    // saves fail, yet the message may appear just once.
    for (std::size_t at = r.err.find("cannot save"); at != std::string::npos; at = r.err.find("cannot save", at + 1))
        ++told;
    EXPECT_EQ(told, 1u) << r.err;
    // The --pref save, the menu's and the one at the end: counted at exit.
    EXPECT_NE(r.err.find("settings: saves that failed: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" times in this run"), std::string::npos) << r.err;
    // Setting a value and saving it are separate records. A failed save must leave no "save"
    // record, while the value from --pref is still recorded.
    for (const auto& record : r.records("settings"))
        EXPECT_NE(record.value("op", ""), "save") << "a save that failed is in the trace: " << record.dump();
    EXPECT_FALSE(r.records("settings").empty()) << "the --pref value itself is recorded";
}

TEST(StoredProgress, AnAnalyticsQueueThatCannotOpenLeavesAnalyticsOffAndTheGamePlays) {
    const std::string dir = fl::test::tempDir() + "/queue-is-a-folder";
    // The queue's file is looked for next to the settings file, so a folder of that name makes it
    // impossible to open.
    std::filesystem::create_directories(dir + "/analytics-queue.db"); // SQLite: "unable to open database file"
    const auto r = fl::test::runFrontline({"--scene", "MainMenu", "--seconds", "0.5", "--settings",
                                           dir + "/settings.db", "--pref", "unlockedLevels=3"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string said = "analytics: off for this run: " + dir + "/analytics-queue.db";
    const auto first = r.err.find(said);
    EXPECT_NE(first, std::string::npos) << r.err;
    // Searching on from first + 1 would find a second report, whatever its wording after "off".
    EXPECT_EQ(r.err.find("analytics: off", first + 1), std::string::npos) << "said once: " << r.err;
    fl::Settings s;
    std::string error;
    ASSERT_TRUE(s.open(dir + "/settings.db", error)) << error;
    EXPECT_EQ(s.getInt("unlockedLevels"), 3) << "the settings work as ever";
}

// Files at the settings path that are not the game's store: each run ends
// with status 1 and one line, and nothing is written anywhere.
TEST(StoredProgress, AFileThatIsNotTheGamesStoreIsRefusedAndLeftAlone) {
    const std::string dir = fl::test::tempDir();
    const std::string foreign = dir + "/someone-elses.db";
    {
        fl::Database db;
        std::string error;
        ASSERT_TRUE(db.open(foreign, {"CREATE TABLE people (name TEXT)", "CREATE TABLE log (at INTEGER)",
                                      "CREATE TRIGGER note AFTER INSERT ON people BEGIN INSERT INTO log VALUES (1); END"},
                            "test database", error))
            << error;
    }
    const std::string otherApp = dir + "/other-app.db";
    {
        fl::Database db;
        std::string error;
        // The table is the same as the game's own, so the application id alone marks this file as
        // foreign: matching tables must not be enough.
        ASSERT_TRUE(db.open(otherApp, {"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                                       "PRAGMA application_id = 1234"},
                            "test database", error))
            << error;
    }
    std::filesystem::create_directories(dir + "/elsewhere");
    const std::string link = dir + "/dangling.db";
    // The folder elsewhere exists and the file in it does not, so opening through the link with
    // permission to create would succeed. The check after the loop looks at the target for such a
    // file.
    std::filesystem::create_symlink(dir + "/elsewhere/settings.db", link);
    struct Case {
        std::string path, message;
    };
    for (const Case& c : {Case{foreign, "it is a database of another program (it holds table 'people')"},
                          Case{otherApp, "application id 1234"},
                          Case{link, "a symbolic link to a file that does not exist"}}) {
        const std::string before = bytesOf(c.path);
        const auto r = fl::test::runFrontline({"--scene", "MainMenu", "--seconds", "0.2", "--settings", c.path,
                                               "--pref", "unlockedLevels=1"});
        EXPECT_EQ(r.status, 1) << c.path << ": " << r.err;
        EXPECT_NE(r.err.find(c.path + ": cannot open the settings store: " ), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(bytesOf(c.path), before) << c.path;
        // A refusal must come before anything is set aside as damaged or a write-ahead log is
        // started, as both would leave a new file beside the original.
        EXPECT_FALSE(std::filesystem::exists(c.path + ".damaged-1")) << c.path;
        EXPECT_FALSE(std::filesystem::exists(c.path + "-wal")) << c.path;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/elsewhere/settings.db")) << "the link was followed";
}

// The limit is 4 x 512 = 2048 bytes. exec replaces the shell, with FRONTLINE_BINARY as $0 and the
// remaining arguments as $@, so the limit carries over and the status is the game's own. Writing
// past the limit raises SIGXFSZ, number 25 on Linux, which by default ends the process; a
// shell-style status would then be 153. Status 1 shows that the game met a failed write and
// returned by itself.
TEST(StoredProgress, AFileSizeLimitIsReportedInsteadOfEndingTheGame) {
    const std::string dir = fl::test::tempDir() + "/limited";
    std::filesystem::create_directories(dir);
    const std::string log = dir + "/run.log";
    // 4 blocks of 512 bytes: less than one page of a store.
    const int status = fl::test::runProgram(
        {"/bin/sh", "-c", "ulimit -f 4 && exec \"$0\" \"$@\"", FRONTLINE_BINARY, "--headless", "--scene",
         "MainMenu", "--seconds", "0.2", "--settings", dir + "/settings.db", "--pref", "unlockedLevels=1"},
        log);
    const std::string output = bytesOf(log);
    EXPECT_EQ(status, 1) << "128 + 25 is the signal: " << output;
    EXPECT_NE(output.find(dir + "/settings.db: cannot"), std::string::npos) << output;
}

TEST(StoredProgress, ASettingsFileHeldByAnotherRunIsUntouchedAfterwards) {
    const std::string file = fl::test::tempDir() + "/held.db";
    {
        // Stores 7 and closes the file, so that the later run's attempt to set 1 can be told
        // apart.
        fl::Settings s;
        std::string error;
        ASSERT_TRUE(s.open(file, error)) << error;
        s.setInt("unlockedLevels", 7);
        ASSERT_TRUE(s.save());
    }
    fl::test::HeldStore held(file);
    ASSERT_TRUE(held.ready());
    // Read while the other holder is already active, so the comparison covers the game's run
    // alone. The second reading has to come before release(), whose commit may change the bytes.
    const std::string before = bytesOf(file);
    const auto r = fl::test::runFrontline({"--scene", "MainMenu", "--seconds", "0.2",
                                           "--settings", file, "--pref", "unlockedLevels=1"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(file + ": cannot open the settings store"), std::string::npos) << r.err;
    EXPECT_EQ(bytesOf(file), before);
    // A busy file is not a damaged one, so it must not be set aside under another name.
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1"));
    EXPECT_TRUE(held.release()) << "the other run's commit went through";
    fl::Settings s;
    std::string error;
    ASSERT_TRUE(s.open(file, error)) << error;
    EXPECT_EQ(s.getInt("unlockedLevels"), 7);
}

} // namespace
} // namespace app
