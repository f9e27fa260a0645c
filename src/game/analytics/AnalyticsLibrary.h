#pragma once
namespace game {
// Registers AnalyticsScript.
void registerAnalyticsLibrary();
} // namespace game
