// The stored progress seen from whole runs: a run never throws away a file
// another copy of the game holds, and a run whose saves failed says so in
// its exit status.
#include "platform/settings/Database.h"
#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace app {
namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StoredProgress, ARunWhoseSavesFailEndsWithStatusOneAndSaysSoOnce) {
    const std::string file = fl::test::tempDir() + "/refusing.db";
    {
        fl::Database refusing;
        std::string error;
        ASSERT_TRUE(refusing.open(file, {"CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                                         "CREATE TRIGGER refuse BEFORE INSERT ON settings "
                                         "BEGIN SELECT RAISE(ABORT, 'the disk refuses writes'); END"},
                                  "test database", error))
            << error;
    }
    const auto r = fl::test::runFrontline({"--scene", "MainMenu", "--seconds", "0.5", "--settings", file, "--pref",
                                           "unlockedLevels=3"});
    EXPECT_EQ(r.status, 1) << r.err;
    std::size_t told = 0;
    for (std::size_t at = r.err.find("cannot save"); at != std::string::npos; at = r.err.find("cannot save", at + 1))
        ++told;
    EXPECT_EQ(told, 1u) << r.err;
}

TEST(StoredProgress, ASettingsFileHeldByAnotherRunIsUntouchedAfterwards) {
    const std::string file = fl::test::tempDir() + "/held.db";
    {
        fl::Settings s;
        std::string error;
        ASSERT_TRUE(s.open(file, error)) << error;
        s.setInt("unlockedLevels", 7);
        ASSERT_TRUE(s.save());
    }
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    if (child == 0) {
        fl::Database other;
        std::string error;
        if (!other.open(file, {}, "test database", error) || !other.exec("PRAGMA locking_mode=EXCLUSIVE", error) ||
            !other.exec("BEGIN EXCLUSIVE", error))
            _exit(3);
        const char go = 'k';
        if (write(ready[1], &go, 1) != 1) _exit(4);
        char done = 0;
        if (read(release[0], &done, 1) != 1) _exit(5);
        _exit(other.exec("COMMIT", error) ? 0 : 6);
    }
    close(ready[1]);
    close(release[0]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    const std::string before = bytesOf(file);
    const auto r = fl::test::runFrontline({"--scene", "MainMenu", "--seconds", "0.2",
                                           "--settings", file, "--pref", "unlockedLevels=1"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(file + ": cannot open the settings store"), std::string::npos) << r.err;
    EXPECT_EQ(bytesOf(file), before);
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1"));
    const char go = 'c';
    ASSERT_EQ(write(release[1], &go, 1), 1);
    close(release[1]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other run's commit went through";
    fl::Settings s;
    std::string error;
    ASSERT_TRUE(s.open(file, error)) << error;
    EXPECT_EQ(s.getInt("unlockedLevels"), 7);
}

} // namespace
} // namespace app
