#pragma once
// A small scene of tests/data/events/scenes loaded into an engine with
// every module installed, as the game binary runs it headless, with the
// game's prefabs: trucks on their roads, walkers on their paths, the
// blinkers, the cameras, the menu with its music holder.
#include "support/GameScene.h"

namespace game::test {

class EventsScene : public GameScene {
protected:
    EventsScene() : GameScene("events/scenes") {}
    double gameTime() const { return engine_->clock().time; }
};

} // namespace game::test
