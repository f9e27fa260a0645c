#pragma once
namespace fl {
// The first-person framework's component types.
void registerFpKitLibrary();
} // namespace fl
