// Feeds arbitrary bytes to the icon decoder with the cross-promotion's
// size cap: an image or an error, never a crash or a huge allocation.
#include "platform/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto image = fl::Texture::decode({data, size}, error, 1024);
    if (image && (image->width() > 1024 || image->height() > 1024)) __builtin_trap();
    return 0;
}
