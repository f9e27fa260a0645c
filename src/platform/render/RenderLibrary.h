#pragma once
// Registers the render module's component types (Camera, Light,
// MeshRenderer, LineRenderer, ParticleEffect). Safe to call more than once.
namespace fl {
void registerRenderLibrary();
}
