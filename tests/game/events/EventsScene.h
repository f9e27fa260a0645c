#pragma once
// A small scene of tests/data/events/scenes loaded into an engine with
// every module installed, as the game binary runs it headless, with the
// game's prefabs: trucks on their roads, walkers on their paths, the
// blinkers, the cameras, the menu with its music holder.
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace game::test {

class EventsScene : public fl::test::EngineFixture {
protected:
    fl::EngineOptions options() override;
    void SetUp() override;
    void TearDown() override;

    // Makes the scene active at once; its first frame is still to run.
    void load(const std::string& scene);
    // An object by path (inactive ones too); fails the test when missing.
    fl::GameObject& object(const std::string& path);
    template <class T> T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) {
            ADD_FAILURE() << "no component on " << path;
            throw std::runtime_error("no component on " + path);
        }
        return *c;
    }
    // Puts an object somewhere in the world, colliders included.
    void place(const std::string& path, const fl::Vec3& at);
    double gameTime() const { return engine_->clock().time; }
    // Info lines and worse, since the test began, that are one of `lines`.
    std::vector<std::string> loggedOf(const std::vector<std::string>& lines) const;
    // Trace records written since the test began.
    std::vector<fl::Json> traced;

private:
    fl::Settings settings_;
};

} // namespace game::test
