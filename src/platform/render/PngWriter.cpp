/*
 * Checks that the RGBA buffer covers the whole picture, then has stb_image_write encode it,
 * reporting failure through the return value and a message in error.
 */
#include "platform/render/PngWriter.h"

#include <stb_image_write.h>

namespace fl {

bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba, std::string& error) {
    // The cast widens the product to size_t before multiplying; a 2 x 3 picture needs 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        error = "no picture to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

} // namespace fl
