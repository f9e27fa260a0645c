#pragma once
// A fresh engine per test, on a simulated clock: advance it by whole frames
// and check what happened.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fl::test {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Real seconds per frame; game time follows it times the time scale.
    double dt = 1.0 / 60.0;
    virtual EngineOptions options();

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    Clock& clock() { return engine_->clock(); }

    void frame() { engine_->frame(dt); }
    void frames(int n) { for (int i = 0; i < n; ++i) frame(); }
    // Runs frames until `seconds` more of real time have passed.
    void advance(double seconds);

    // Log lines of the given level or worse, since the test began.
    std::vector<std::string> logged(LogLevel atLeast = LogLevel::Warning) const;

    std::unique_ptr<Engine> engine_;

private:
    int sink_ = 0;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

// Writes `text` to a fresh file in a per-test temporary folder and returns its path.
std::string writeTempFile(const std::string& name, const std::string& text);
std::string tempDir();

} // namespace fl::test
