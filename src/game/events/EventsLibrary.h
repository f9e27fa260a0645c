#pragma once
namespace game {
// The scripted level events: cut scenes, triggers, traffic, walkers,
// cameras and ambient effects.
void registerEventsLibrary();
} // namespace game
