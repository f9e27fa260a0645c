/*
 * Loads textures by their path under the assets folder, sharing one per file through a cache, and
 * converts textures and sprites to and from JSON. Reading goes through TextureCache::get, which
 * stamps each texture with its relative path; writing gives that path back, so saved data can be
 * read again.
 */
#include "platform/render/Sprite.h"

#include "platform/core/Engine.h"

#include <filesystem>
#include <map>

namespace fl {
namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other files.
std::map<std::string, TexturePtr>& cache() {
    static std::map<std::string, TexturePtr> c;
    return c;
}

std::string assetsRoot() {
    std::string data = Engine::has() ? Engine::current().options().dataDir : std::string();
    if (data.empty()) data = ".";
    return data + "/assets";
}
} // namespace

// A rect with a positive width and height decides the size; otherwise the whole texture counts.
Vec2 Sprite::size() const {
    if (!texture) return {0, 0};
    if (rect.z > 0 && rect.w > 0) return {rect.z, rect.w};
    return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

// Divides pixel edges by the texture size: rect 64, 32, 64, 32 on a 256 x 128 texture gives 0.25,
// 0.25, 0.5, 0.5.
Vec4 Sprite::uv() const {
    if (!texture || rect.z <= 0 || rect.w <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

TexturePtr TextureCache::get(const std::string& relative, std::string& error) {
    const std::filesystem::path rel(relative);
    // Two dots are refused wherever they occur, even in a name like "a..b.png".
    if (relative.empty() || rel.is_absolute() || relative.find("..") != std::string::npos) {
        error = "an image is a path under assets/, not '" + relative + "'";
        return nullptr;
    }
    const std::string full = assetsRoot() + "/" + relative;
    auto& c = cache();
    if (auto it = c.find(full); it != c.end()) return it->second;
    TexturePtr t = Texture::load(full, error);
    // Failures are not cached, so a later call tries the file again.
    if (!t) return nullptr;
    t->setSource(relative);
    c[full] = t;
    return t;
}

void TextureCache::clear() { cache().clear(); }

bool FieldCodec<TexturePtr>::read(const Json& j, TexturePtr& v, LoadContext&, std::string& e) {
    if (j.is_null()) { v.reset(); return true; }
    if (!j.is_string()) { e = "expected an image path under assets/ or null"; return false; }
    v = TextureCache::get(j.get<std::string>(), e);
    return v != nullptr;
}

Json FieldCodec<TexturePtr>::write(const TexturePtr& v, WriteContext&) {
    if (!v) return nullptr;
    return v->source();
}

bool FieldCodec<Sprite>::read(const Json& j, Sprite& v, LoadContext& c, std::string& e) {
    // Starts from an empty sprite so that a rect left from an earlier value cannot survive a plain
    // path.
    v = Sprite{};
    // {"image": "path", "rect": [x, y, w, h]} picks part of a sheet.
    if (j.is_object()) {
        if (!j.contains("image")) { e = "a sprite needs \"image\""; return false; }
        if (!FieldCodec<TexturePtr>::read(j["image"], v.texture, c, e)) return false;
        if (j.contains("rect") && !FieldCodec<Vec4>::read(j["rect"], v.rect, c, e)) return false;
        return true;
    }
    return FieldCodec<TexturePtr>::read(j, v.texture, c, e);
}

Json FieldCodec<Sprite>::write(const Sprite& v, WriteContext& w) {
    if (!v.texture) return nullptr;
    // The object form is used only when there is a rect to keep; a whole image is written as its
    // path alone.
    if (v.rect.z > 0 && v.rect.w > 0)
        return Json{{"image", v.texture->source()}, {"rect", FieldCodec<Vec4>::write(v.rect, w)}};
    return v.texture->source();
}

} // namespace fl
