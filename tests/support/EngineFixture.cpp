#include "support/EngineFixture.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fl::test {

EngineOptions EngineFixture::options() {
    EngineOptions o;
    o.headless = true;
    o.deterministic = true;
    // A loaded test machine may take longer than a player's frame to answer
    // on loopback; the tests of the game's own bound set it back.
    o.headlessRequestWaitSeconds = 10;
    o.dataDir = FRONTLINE_SOURCE_DIR;
    return o;
}

void EngineFixture::SetUp() {
    log::setConsoleEnabled(false);
    sink_ = log::addSink([this](LogLevel l, std::string_view m) { lines_.emplace_back(l, std::string(m)); });
    engine_ = std::make_unique<Engine>(options());
}

void EngineFixture::TearDown() {
    engine_.reset();
    log::removeSink(sink_);
    log::setConsoleEnabled(true);
}

void EngineFixture::advance(double seconds) {
    const double end = clock().realtimeSinceStartup + seconds - 1e-9;
    while (clock().realtimeSinceStartup < end) frame();
}

std::vector<std::string> EngineFixture::logged(LogLevel atLeast) const {
    std::vector<std::string> out;
    for (const auto& [l, m] : lines_)
        if (l >= atLeast) out.push_back(m);
    return out;
}

namespace {

// A directory of this test process's own, made fresh so that nothing a
// crashed or earlier run left behind (process ids come round again) is
// read back as this run's, and removed when the process ends. A forked
// child that exits normally must not remove its parent's files.
const std::filesystem::path& processTempRoot() {
    static const pid_t owner = ::getpid();
    // Never destroyed, so the exit handler below can still read it.
    static const auto* root = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "frontline-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory in " + pattern);
        std::atexit([] {
            if (::getpid() != owner) return;
            std::error_code ec;
            std::filesystem::remove_all(processTempRoot(), ec);
        });
        return new std::filesystem::path(pattern);
    }();
    return *root;
}

} // namespace

std::string tempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "frontline";
    for (char& c : name)
        if (c == '/') c = '_';
    const auto dir = processTempRoot() / name;
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string writeTempFile(const std::string& name, const std::string& text) {
    const std::string path = tempDir() + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

} // namespace fl::test
