#pragma once
// Opens the default OpenAL output. Null with `error` when no device or
// context can be had (no sound card, no sound server).
#include "platform/audio/AudioDevice.h"

#include <memory>
#include <string>

namespace fl {

std::unique_ptr<AudioDevice> openOpenALDevice(std::string& error);

} // namespace fl
