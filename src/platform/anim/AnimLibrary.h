#pragma once
// Registers the animation component types (Animator, Animation)
// for scene files, scripts and dumps. Safe to call more than once.
namespace fl {
void registerAnimLibrary();
}
