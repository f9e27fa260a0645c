/*
 * Checks the settings store against real SQLite files, most of them prepared by the test itself:
 * damaged, foreign, unmarked, held by another process or refusing writes. The usual pattern is to
 * prepare the file in an inner scope so that its connection is closed, open it through Settings,
 * and then look at the values, the notice and what lies on disk. Together the tests separate a
 * file that is moved aside and replaced from one that must stay where it is while open() fails.
 */
#include "platform/settings/Settings.h"

#include "platform/core/Log.h"
#include "support/EngineFixture.h"
#include "support/HeldStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fl::test {
namespace {

// The console is silenced because many of these tests provoke errors on purpose. Forgetting
// repeats lets each test see its own first message, whatever an earlier one logged. GoogleTest
// builds a new fixture object for each test, so the path is worked out anew each time.
class StoredSettings : public ::testing::Test {
protected:
    void SetUp() override {
        log::setConsoleEnabled(false);
        log::forgetRepeats();
    }
    void TearDown() override { log::setConsoleEnabled(true); }
    std::string file = tempDir() + "/settings.db";
};

TEST_F(StoredSettings, ReadWriteHasKeyAndSaveAcrossReopen) {
    {
        Settings s;
        std::string error;
        ASSERT_TRUE(s.open(file, error)) << error;
        EXPECT_EQ(s.getInt("unlockedLevels", 1), 1);
        // The read above returned its fallback of 1, and that must not create the key.
        EXPECT_FALSE(s.hasKey("unlockedLevels"));
        s.setInt("unlockedLevels", 4);
        s.setInt("healthPacks", -2);
        // A key full of SQL syntax has to be stored as plain data. Further down it is read back
        // under the same name, with the other rows still there.
        s.setInt("Key with 'quotes'; DROP TABLE settings", 7);
        EXPECT_TRUE(s.hasKey("unlockedLevels"));
        EXPECT_EQ(s.getInt("unlockedLevels", 1), 4);
        EXPECT_TRUE(s.save());
        s.setInt("rateUs", 1); // never saved
    }
    Settings s;
    std::string error;
    ASSERT_TRUE(s.open(file, error)) << error;
    EXPECT_EQ(s.getInt("unlockedLevels"), 4);
    EXPECT_EQ(s.getInt("healthPacks"), -2);
    EXPECT_EQ(s.getInt("Key with 'quotes'; DROP TABLE settings"), 7);
    // The first object was destroyed with this value set but not saved, so closing a store does
    // not save it.
    EXPECT_FALSE(s.hasKey("rateUs"));
    EXPECT_FALSE(s.hasKey("unlockedlevels")) << "keys are case-sensitive";
}

TEST_F(StoredSettings, AKilledRunKeepsWhatItSavedAndLosesTheRest) {
    // The pipe tells the parent when the child has reached the state to be killed in.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        Settings s;
        std::string error;
        if (!s.open(file, error)) _exit(3);
        s.setInt("unlockedLevels", 5);
        s.setInt("healthPacks", 2);
        if (!s.save()) _exit(4);
        s.setInt("unlockedLevels", 6); // set, not saved
        s.setInt("continueButton", 1);
        const char go = 'k';
        // Sent only after the unsaved changes, so the kill comes while memory holds 6 and the file
        // holds 5.
        if (write(ready[1], &go, 1) != 1) _exit(5);
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that exits early makes the read
    // below return 0 rather than block for good.
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1) << "child did not get ready";
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Settings s;
    std::string error;
    ASSERT_TRUE(s.open(file, error)) << error;
    // A store whose process was killed is not taken for a damaged one.
    EXPECT_TRUE(s.notice().empty()) << s.notice();
    EXPECT_EQ(s.getInt("unlockedLevels"), 5);
    EXPECT_EQ(s.getInt("healthPacks"), 2);
    EXPECT_FALSE(s.hasKey("continueButton"));
}

TEST_F(StoredSettings, DamagedFilesAreMovedAsideAndReplacedByAnEmptyStore) {
    // One file has no SQLite header at all; the other has the right 16 bytes followed by rubbish.
    // The length is given explicitly because the header ends in a NUL, where a plain C string
    // would stop.
    const std::string damaged[] = {
        "this is not a database at all, just some text the player's editor left behind",
        std::string("SQLite format 3\0", 16) + std::string(4096, '\xff'),
    };
    for (const auto& bytes : damaged) {
        // Clears what the round before left, so the ".damaged-1" found below belongs to this file.
        std::filesystem::remove_all(tempDir());
        std::filesystem::create_directories(tempDir());
        std::ofstream(file, std::ios::binary) << bytes;
        Settings s;
        std::string error;
        ASSERT_TRUE(s.open(file, error)) << error;
        EXPECT_NE(s.notice().find("damaged"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(file + ".damaged-1")) << "the old file is kept for inspection";
        std::ifstream old(file + ".damaged-1", std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(old)), {});
        EXPECT_EQ(kept, bytes) << "moved, not altered";
        EXPECT_FALSE(s.hasKey("unlockedLevels"));
        s.setInt("unlockedLevels", 2);
        EXPECT_TRUE(s.save());
    }
}

TEST_F(StoredSettings, AStoreMadeBeforeTheGamesMarkIsKeptAndMarked) {
    {
        // The table has the expected columns but no application id was set. The scope closes this
        // connection before Settings opens the file.
        Database old;
        std::string error;
        ASSERT_TRUE(old.open(file, {"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                                    "INSERT INTO settings VALUES ('unlockedLevels', 5)"},
                             "test database", error))
            << error;
    }
    {
        Settings s;
        std::string error;
        ASSERT_TRUE(s.open(file, error)) << error;
        EXPECT_TRUE(s.notice().empty()) << s.notice();
        EXPECT_EQ(s.getInt("unlockedLevels"), 5);
    }
    Database marked;
    std::string error;
    // Opened read-only, so the check sees the mark Settings left and cannot write one itself.
    ASSERT_TRUE(marked.openReadOnly(file, error)) << error;
    Database::Statement id(marked, "PRAGMA application_id");
    ASSERT_TRUE(id.row());
    EXPECT_EQ(id.integer(0), Database::kGameApplicationId);
}

TEST_F(StoredSettings, ADatabaseOfSomeOtherShapeIsMovedAsideToo) {
    {
        Database foreign;
        std::string error;
        // A valid SQLite file whose table has the right name but not the key and value columns, so
        // the table's name alone is not enough to accept it.
        ASSERT_TRUE(foreign.open(file, {"CREATE TABLE settings (name TEXT)", "INSERT INTO settings VALUES ('x')"},
                                 "test database", error))
            << error;
    }
    Settings s;
    std::string error;
    ASSERT_TRUE(s.open(file, error)) << error;
    EXPECT_NE(s.notice().find("moved aside"), std::string::npos);
    s.setInt("privacy", 1);
    EXPECT_TRUE(s.save());
    EXPECT_TRUE(std::filesystem::exists(file + ".damaged-1"));
}


// An empty or absent file gives an empty string, so a comparison of bytes does not tell those two
// apart.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Collects the error lines the store logs.
struct ErrorLines {
    std::vector<std::string> lines;
    // Members are initialised in order, so lines exists before the sink that fills it. The lambda
    // keeps this object's address, which is why the object must stay in place until the destructor
    // removes the sink.
    int sink = log::addSink([this](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) lines.emplace_back(m);
    });
    ~ErrorLines() { log::removeSink(sink); }
};

TEST_F(StoredSettings, AFileAnotherProcessHoldsIsLeftAsItWasAndItsCommitStillWorks) {
    {
        Settings s;
        std::string error;
        ASSERT_TRUE(s.open(file, error)) << error;
        s.setInt("unlockedLevels", 6);
        ASSERT_TRUE(s.save());
    }
    HeldStore held(file, "INSERT INTO settings VALUES('healthPacks', 3)");
    ASSERT_TRUE(held.ready()) << "child did not get ready";
    // Read once the other process holds the file, so any difference found later was made during
    // the failed open.
    const std::string before = bytesOf(file);

    Settings s;
    std::string error;
    EXPECT_FALSE(s.open(file, error)) << "a busy file is not an empty store";
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 0) << error;
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1")) << "nothing is moved aside";
    EXPECT_EQ(bytesOf(file), before);

    EXPECT_TRUE(held.release()) << "the other process's commit went through";

    // The same object is used again: a failed open() can be retried once the file is free, and it
    // then reads the other process's committed row as well.
    ASSERT_TRUE(s.open(file, error)) << error;
    EXPECT_EQ(s.getInt("unlockedLevels"), 6);
    EXPECT_EQ(s.getInt("healthPacks"), 3);
}

TEST_F(StoredSettings, AFileThatCannotBeOpenedIsNotMovedAside) {
    // A folder where the file should be: SQLite cannot open it, which says
    // nothing about whether the player's progress is damaged.
    std::filesystem::create_directories(file);
    // The file inside shows that the folder was left with its contents and not replaced.
    std::ofstream(file + "/keep") << "x";
    Settings s;
    std::string error;
    EXPECT_FALSE(s.open(file, error));
    EXPECT_NE(error.find("cannot open the settings store"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::exists(file + "/keep"));
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1"));
}

TEST_F(StoredSettings, ADamagedFileThatCannotBeMovedAsideIsKeptAndTheOpenFails) {
    // A name of 250 bytes is a valid file, but with ".damaged-1" after it it
    // is past what the file system allows, so the rename fails.
    const std::string longFile = tempDir() + "/" + std::string(250, 's');
    const std::string bytes = "not a database, and it cannot be renamed";
    std::ofstream(longFile, std::ios::binary) << bytes;
    Settings s;
    std::string error;
    // The longer name would be 250 + 10 = 260 bytes, and common file systems stop at 255. With the
    // old file stuck in place, opening has to fail rather than write over it.
    EXPECT_FALSE(s.open(longFile, error)) << "the store did not start empty over the old file";
    EXPECT_NE(error.find("cannot be moved aside"), std::string::npos) << error;
    // The notice must not report a move that did not happen.
    EXPECT_EQ(s.notice().find("moved aside"), std::string::npos) << s.notice();
    EXPECT_EQ(bytesOf(longFile), bytes);
}

TEST_F(StoredSettings, ATableWithoutItsKeyIsMovedAsideKeepingItsRows) {
    {
        Database foreign;
        std::string error;
        // Without a primary key nothing in this table stops a second row for the same name, so a
        // save could not count on replacing the old value.
        ASSERT_TRUE(foreign.open(file, {"CREATE TABLE settings (key TEXT, value INTEGER)",
                                        "INSERT INTO settings VALUES ('unlockedLevels', 5)",
                                        "INSERT INTO settings VALUES ('healthPacks', 2)"},
                                 "test database", error))
            << error;
    }
    {
        Settings s;
        std::string error;
        ASSERT_TRUE(s.open(file, error)) << error;
        EXPECT_NE(s.notice().find("moved aside"), std::string::npos);
        EXPECT_EQ(s.getInt("unlockedLevels"), 5) << "readable rows are kept";
        s.setInt("unlockedLevels", 6);
        EXPECT_TRUE(s.save()) << "a save replaces the row of its key";
    }
    Settings s;
    std::string error;
    ASSERT_TRUE(s.open(file, error)) << error;
    // The rebuilt store opens without a notice, so the repair happens once. Reading 6 shows that
    // the save replaced the carried-over 5, and healthPacks was kept though nobody set it again.
    EXPECT_TRUE(s.notice().empty()) << s.notice();
    EXPECT_EQ(s.getInt("unlockedLevels"), 6);
    EXPECT_EQ(s.getInt("healthPacks"), 2);
}

TEST_F(StoredSettings, AFailedSaveIsToldOnceAndCounted) {
    {
        Database refusing;
        std::string error;
        // Columns and application id are both right, so open() accepts the file. The trigger
        // aborts each insert into the table, which makes save() the step that fails.
        ASSERT_TRUE(refusing.open(file, {"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                                         "CREATE TRIGGER refuse BEFORE INSERT ON settings "
                                         "BEGIN SELECT RAISE(ABORT, 'the disk refuses writes'); END",
                                         // The game's own store, whose writes fail.
                                         "PRAGMA application_id = " + std::to_string(Database::kGameApplicationId)},
                                  "test database", error))
            << error;
    }
    Settings s;
    std::string error;
    ASSERT_TRUE(s.open(file, error)) << error;
    // Created after open(), so it collects only what the two saves log.
    ErrorLines errors;
    s.setInt("unlockedLevels", 3);
    EXPECT_FALSE(s.save());
    s.setInt("unlockedLevels", 4);
    EXPECT_FALSE(s.save());
    ASSERT_EQ(errors.lines.size(), 1u) << "told once";
    EXPECT_NE(errors.lines[0].find("cannot save"), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("the disk refuses writes"), std::string::npos) << errors.lines[0];
    // Both failures are counted although only the first was logged, so the counter and not the log
    // gives the true number.
    EXPECT_EQ(s.failedSaves(), 2);
    EXPECT_TRUE(s.hasUnsavedChanges());
    EXPECT_EQ(s.getInt("unlockedLevels"), 4) << "the run keeps playing with its values";
}

} // namespace
} // namespace fl::test
