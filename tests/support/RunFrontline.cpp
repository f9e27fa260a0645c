/*
 * Forks and execs the binary, waits for it to end, then builds a RunResult from the files it left
 * behind. Output goes to files, not pipes, so the parent can wait first and read afterwards
 * without the child stalling on a full pipe. The trace is read as one JSON value per line, and the
 * query methods filter that vector by its "kind" field.
 */
#include "support/RunFrontline.h"

#include "support/EngineFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fl::test {

std::vector<Json> RunResult::records(const std::string& kind) const {
    std::vector<Json> out;
    for (const auto& r : trace)
        if (r.value("kind", "") == kind) out.push_back(r);
    return out;
}

std::vector<std::string> RunResult::errors() const {
    std::vector<std::string> out;
    for (const auto& r : records("error")) out.push_back(r.value("message", ""));
    return out;
}

namespace {
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
bool has(const std::vector<std::string>& args, const std::string& flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}
} // namespace

RunResult runFrontline(std::vector<std::string> args) {
    static int counter = 0;
    const std::string dir = tempDir();
    // Keeps the files of successive runs in one process apart: the second call uses trace-2.jsonl.
    const std::string tag = std::to_string(++counter);
    std::string tracePath = dir + "/trace-" + tag + ".jsonl";
    if (!has(args, "--headless")) args.insert(args.begin(), "--headless");
    if (!has(args, "--trace")) { args.push_back("--trace"); args.push_back(tracePath); }
    else tracePath = *(std::find(args.begin(), args.end(), "--trace") + 1);
    if (!has(args, "--settings")) { args.push_back("--settings"); args.push_back(dir + "/settings-" + tag + ".db"); }
    const std::string outPath = dir + "/stdout-" + tag + ".txt";
    const std::string errPath = dir + "/stderr-" + tag + ".txt";

    RunResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        if (!freopen(outPath.c_str(), "w", stdout) || !freopen(errPath.c_str(), "w", stderr)) _exit(127);
        std::vector<char*> argv;
        std::string bin = FRONTLINE_BINARY;
        argv.push_back(bin.data());
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Death by signal becomes 128 plus its number, so SIGABRT (6) gives 134.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    std::ifstream trace(tracePath);
    for (std::string line; std::getline(trace, line);) {
        if (line.empty()) continue;
        // With exceptions off, a malformed line is stored as a discarded value instead of
        // throwing.
        result.trace.push_back(Json::parse(line, nullptr, false));
    }
    return result;
}

} // namespace fl::test
