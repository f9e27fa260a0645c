#pragma once
namespace game {
// Scripted level events: the cut-scene director, objective and hazard
// triggers, traffic, walkers and ambient effects.
void registerEventsLibrary();
} // namespace game
