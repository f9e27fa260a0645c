/*
 * Finds programs on PATH and runs them as child processes whose output goes to a log file. The
 * game runner puts xvfb-run in front of the game's command line, hands it to the plain runner, and
 * reads the log back once that has returned.
 */
#include "support/ChildProcess.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fl::test {

std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const auto candidate = std::filesystem::path(dir) / program;
        // An empty entry, such as the middle one in "/bin::/usr/bin", is skipped rather than taken
        // as the current folder.
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

int runProgram(std::vector<std::string> args, const std::string& logPath) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(logPath.c_str(), "w", stdout) || !freopen(logPath.c_str(), "a", stderr)) _exit(127);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers copied from the test
        // process.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by signal 9 gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int runGameInWindow(const std::string& xvfb, const std::vector<std::string>& args, const std::string& logPath,
                    std::string& output) {
    std::vector<std::string> all = {xvfb, "-a", "-s", "-screen 0 1280x720x24", FRONTLINE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    const int status = runProgram(std::move(all), logPath);
    std::ifstream log(logPath);
    output.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    return status;
}

} // namespace fl::test
