// Feeds arbitrary bytes to the promoted-games reply reader: it must return
// a list or a reason, never crash, hang or read out of bounds.
#include "game/crosspromo/IconReply.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    auto ads = game::parseIconReply(std::string(reinterpret_cast<const char*>(data), size), why);
    if (ads) game::dropUnshownIcons(*ads, "com.frontline.sniper");
    return 0;
}
