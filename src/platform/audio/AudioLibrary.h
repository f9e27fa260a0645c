#pragma once
// Registers the audio component types (AudioSource, AudioListener) for
// scene files, scripts and dumps. Safe to call more than once.
namespace fl {
void registerAudioLibrary();
}
