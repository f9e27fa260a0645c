/*
 * Checks what a file-backed key and integer store keeps and what it loses. Values set are visible
 * at once but reach the file through save(), so the tests write, end the store in some way, and
 * open a new one on the same path. The rest hand open() files it cannot use and expect a fresh,
 * working store, a notice that tells of it, and the old file kept beside the new one.
 */
#include "platform/settings/Settings.h"

#include "platform/core/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fl::test {
namespace {

class StoredSettings : public ::testing::Test {
protected:
    void SetUp() override { log::setConsoleEnabled(false); }
    void TearDown() override { log::setConsoleEnabled(true); }
    // Member initialisers run before SetUp(), so the path is ready for the test body and is shared
    // by the stores opened in it.
    std::string file = tempDir() + "/settings.db";
};

TEST_F(StoredSettings, ReadWriteHasKeyAndSaveAcrossReopen) {
    {
        Settings s;
        std::string error;
        ASSERT_TRUE(s.open(file, error)) << error;
        // Reading a missing key gives the fallback and must not create the key, which the next
        // line confirms.
        EXPECT_EQ(s.getInt("unlockedLevels", 1), 1);
        EXPECT_FALSE(s.hasKey("unlockedLevels"));
        s.setInt("unlockedLevels", 4);
        s.setInt("healthPacks", -2);
        // The key holds quotes and SQL text and must be stored as plain data. If it were pasted
        // into a statement, the value 7 could not be read back after reopening.
        s.setInt("Key with 'quotes'; DROP TABLE settings", 7);
        EXPECT_TRUE(s.hasKey("unlockedLevels"));
        EXPECT_EQ(s.getInt("unlockedLevels", 1), 4);
        EXPECT_TRUE(s.save());
        s.setInt("rateUs", 1); // never saved
    }
    // The first store is destroyed by now. Its destructor must not save on its own, or rateUs
    // would turn up below.
    Settings s;
    std::string error;
    ASSERT_TRUE(s.open(file, error)) << error;
    EXPECT_EQ(s.getInt("unlockedLevels"), 4);
    EXPECT_EQ(s.getInt("healthPacks"), -2);
    EXPECT_EQ(s.getInt("Key with 'quotes'; DROP TABLE settings"), 7);
    EXPECT_FALSE(s.hasKey("rateUs"));
    EXPECT_FALSE(s.hasKey("unlockedlevels")) << "keys are case-sensitive";
}

TEST_F(StoredSettings, AKilledRunKeepsWhatItSavedAndLosesTheRest) {
    // The pipe orders the two processes: the child writes one byte once its saved and unsaved
    // values are both in place, and the parent kills it only after reading that byte.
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
        if (write(ready[1], &go, 1) != 1) _exit(5);
        // The child waits here to be killed, so no destructor gets a chance to write the unsaved
        // values.
        for (;;) pause();
    }
    // The parent gives up its own write end. If the child then exits early, read() returns 0 and
    // the assertion fails; with this end still open it would block for ever.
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
    // An empty notice shows that the killed run left a file that opens normally and was not
    // replaced.
    EXPECT_TRUE(s.notice().empty()) << s.notice();
    EXPECT_EQ(s.getInt("unlockedLevels"), 5);
    EXPECT_EQ(s.getInt("healthPacks"), 2);
    EXPECT_FALSE(s.hasKey("continueButton"));
}

TEST_F(StoredSettings, DamagedFilesAreMovedAsideAndReplacedByAnEmptyStore) {
    // The first sample lacks the SQLite header. The second has the right 16-byte header with
    // garbage after it, so looking at the header alone would not find the damage. The length 16 is
    // given because the header ends in a zero byte, where a plain C string would stop.
    const std::string damaged[] = {
        "this is not a database at all, just some text the player's editor left behind",
        std::string("SQLite format 3\0", 16) + std::string(4096, '\xff'),
    };
    for (const auto& bytes : damaged) {
        // The directory is emptied for each sample, so the ".damaged-1" found below comes from
        // this round.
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

TEST_F(StoredSettings, ADatabaseOfSomeOtherShapeIsMovedAsideToo) {
    {
        // This is a sound SQLite database whose settings table has a single name column, so only
        // its shape is wrong. It leaves scope, and so is closed, before Settings opens the same
        // file.
        Database foreign;
        std::string error;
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

} // namespace
} // namespace fl::test
