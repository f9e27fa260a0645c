#include "platform/render/Texture.h"

#include <stb_image.h>

#include <atomic>
#include <cstring>
#include <limits>

namespace fl {
namespace {
// Atomic so that textures made on different threads get different ids.
std::atomic<std::uint64_t> nextTextureId{1};

// Downloaded bytes are only ever PNG or JPEG. The image library also reads
// PNM, GIF, PSD, HDR, BMP and TGA, and its PNM reader reads past the end of a
// short 16-bit file; anything else is refused before the library sees it.
bool isPngOrJpeg(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::uint8_t jpeg[] = {0xff, 0xd8, 0xff};
    auto startsWith = [&](std::span<const std::uint8_t> magic) {
        return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
    };
    return startsWith(png) || startsWith(jpeg);
}

// The image library sizes its buffer for a PNG's compressed data from the
// lengths the chunks state, before it reads them: a few hundred bytes that
// claim a 2 GiB chunk cost 2 GiB. Every chunk must lie inside the bytes we
// have, so what it allocates stays a small multiple of the download.
bool pngChunksFit(std::span<const std::uint8_t> bytes, std::string& error) {
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
                                     (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
        const bool isEnd = std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0;
        if (length > bytes.size() - at - 8) {
            error = "a PNG chunk states " + std::to_string(length) + " bytes, more than the image holds";
            return false;
        }
        if (isEnd) break;
        at += 12 + std::size_t{length};
    }
    return true;
}

// Takes ownership of data; null means that decoding failed.
std::shared_ptr<Texture> fromStb(unsigned char* data, int w, int h, std::string& error) {
    if (!data) {
        const char* why = stbi_failure_reason();
        error = why ? why : "unknown image format";
        return nullptr;
    }
    auto t = Texture::fromPixels(w, h, std::span<const std::uint8_t>(data, static_cast<std::size_t>(w) * h * 4));
    stbi_image_free(data);
    return t;
}
} // namespace

// Sizes below 1 become 1 and a channel count other than 1 becomes 4; pixels_ is sized from those
// corrected members, which must therefore be declared before it.
Texture::Texture(int width, int height, int channels)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1), channels_(channels == 1 ? 1 : 4),
      id_(nextTextureId++),
      pixels_(static_cast<std::size_t>(width_) * height_ * channels_, 0) {}

std::shared_ptr<Texture> Texture::load(const std::string& path, std::string& error) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    auto t = fromStb(data, w, h, error);
    if (t) t->setSource(path);
    else error = "cannot read image '" + path + "': " + error;
    return t;
}

std::shared_ptr<Texture> Texture::decode(std::span<const std::uint8_t> bytes, std::string& error, int maxSide) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "no image data";
        return nullptr;
    }
    if (!isPngOrJpeg(bytes)) {
        error = "not a PNG or JPEG image";
        return nullptr;
    }
    if (bytes[0] == 0x89 && !pngChunksFit(bytes, error)) return nullptr;
    int w = 0, h = 0, n = 0;
    if (maxSide > 0) {
        if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n)) {
            const char* why = stbi_failure_reason();
            error = why ? why : "unknown image format";
            return nullptr;
        }
        if (w > maxSide || h > maxSide) {
            error = std::to_string(w) + " x " + std::to_string(h) + " pixels, above " + std::to_string(maxSide);
            return nullptr;
        }
    }
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    return fromStb(data, w, h, error);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::span<const std::uint8_t> rgba) {
    auto t = std::make_shared<Texture>(width, height, 4);
    // Short input leaves the remaining pixels zero, and excess input is ignored.
    const std::size_t n = std::min(rgba.size(), t->pixels_.size());
    std::memcpy(t->pixels_.data(), rgba.data(), n);
    return t;
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> w = [] {
        auto t = std::make_shared<Texture>(1, 1, 4);
        std::memset(t->pixels_.data(), 255, 4);
        t->setSource("white");
        return t;
    }();
    return w;
}

} // namespace fl
