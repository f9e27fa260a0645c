#pragma once
// An image in memory: 8-bit RGBA (or a single alpha channel for glyph
// atlases), rows top to bottom. The renderer uploads it to the GPU on first
// use and again whenever its version changes; headless runs never upload.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fl {

class Texture {
public:
    // channels is 4 (RGBA) or 1 (alpha only).
    Texture(int width, int height, int channels = 4);

    // Reads a PNG or JPEG file; null with `error` when it cannot.
    static std::shared_ptr<Texture> load(const std::string& path, std::string& error);
    // Decodes PNG or JPEG bytes held in memory (a downloaded image); bytes
    // of any other kind are refused unread. With `maxSide` above 0, an image
    // wider or taller than that is refused before its pixels are unpacked.
    static std::shared_ptr<Texture> decode(std::span<const std::uint8_t> bytes, std::string& error, int maxSide = 0);
    // A copy of ready RGBA pixels (width * height * 4 bytes).
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::span<const std::uint8_t> rgba);
    // A 1 x 1 white texture shared by untextured drawing.
    static const std::shared_ptr<Texture>& white();

    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    std::uint64_t id() const { return id_; }
    // Bumped by every change of the pixels, so uploads follow.
    std::uint64_t version() const { return version_; }

    std::span<const std::uint8_t> pixels() const { return pixels_; }
    // Pixels for writing; call touch() afterwards.
    std::span<std::uint8_t> mutablePixels() { return pixels_; }
    void touch() { ++version_; }

    // Where the texture came from (a file path), for scene files and logs.
    const std::string& source() const { return source_; }
    void setSource(std::string source) { source_ = std::move(source); }

private:
    int width_;
    int height_;
    int channels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::vector<std::uint8_t> pixels_;
    std::string source_;
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace fl
