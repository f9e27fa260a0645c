#pragma once
// An engine with every module installed, as the game binary runs it
// headless, over a folder of test scenes and the game's prefabs, with a
// fresh stored-settings file and the game's shared flags at rest. Looking
// up an object or a component that is not there fails the one test (the
// test runner reports the exception) instead of taking the other tests of
// the program down with it.
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace game::test {

class GameScene : public fl::test::EngineFixture {
protected:
    // `scenes`: the folder below tests/data the scenes are read from.
    explicit GameScene(std::string scenes) : scenes_(std::move(scenes)) {}
    fl::EngineOptions options() override;
    void SetUp() override;
    void TearDown() override;

    // Makes the scene active at once; its first frame is still to run.
    void load(const std::string& scene);
    // An object by path (inactive and persistent ones too).
    fl::GameObject& object(const std::string& path);
    template <class T> T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) fail("no component on " + path);
        return *c;
    }
    // Puts an object somewhere in the world, colliders included.
    void place(const std::string& path, const fl::Vec3& at);
    // Log lines at info level or above that equal `line`.
    int count(const std::string& line) const;
    // Info lines and worse, since the test began, that are one of `lines`.
    std::vector<std::string> loggedOf(const std::vector<std::string>& lines) const;
    // Trace records written since the test began.
    std::vector<fl::Json> traced;

    [[noreturn]] static void fail(const std::string& why) {
        ADD_FAILURE() << why;
        throw std::runtime_error(why);
    }

private:
    std::string scenes_;
    fl::Settings settings_;
};

} // namespace game::test
