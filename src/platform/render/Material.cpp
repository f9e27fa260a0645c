/*
 * Reads and writes materials and keeps the named ones in one program-wide table. Reading an object
 * fills a Material and files it under its name; reading a bare string copies the one filed
 * earlier, so a definition must be read before its first use by name. Since copies are handed out,
 * filing a new material under an old name leaves earlier users unchanged.
 */
#include "platform/render/Material.h"

#include "platform/render/Sprite.h"

namespace fl {

std::unordered_map<std::string, Material>& MaterialLibrary::table() {
    static std::unordered_map<std::string, Material> t;
    return t;
}

void MaterialLibrary::add(const Material& m) {
    if (!m.name.empty()) table()[m.name] = m;
}

const Material* MaterialLibrary::find(const std::string& name) {
    auto it = table().find(name);
    // Points into the table, so it dangles after clear(). Adding other names does not move it, but
    // adding the same name changes what it shows.
    return it == table().end() ? nullptr : &it->second;
}

void MaterialLibrary::clear() { table().clear(); }

bool FieldCodec<Material>::read(const Json& j, Material& v, LoadContext& c, std::string& e) {
    // Keys absent from the JSON then get their defaults, not what v held before.
    v = Material{};
    if (j.is_string()) {
        // A name alone: a material read earlier (in this file or another).
        const Material* m = MaterialLibrary::find(j.get<std::string>());
        if (!m) { e = "no material named '" + j.get<std::string>() + "'"; return false; }
        v = *m;
        return true;
    }
    if (!j.is_object()) { e = "expected a material object or a material name"; return false; }
    for (auto& [key, value] : j.items()) {
        std::string why;
        bool ok = true;
        if (key == "name") ok = FieldCodec<std::string>::read(value, v.name, c, why);
        else if (key == "color") ok = FieldCodec<Vec4>::read(value, v.color, c, why);
        else if (key == "texture") ok = FieldCodec<TexturePtr>::read(value, v.texture, c, why);
        else if (key == "transparent") ok = FieldCodec<bool>::read(value, v.transparent, c, why);
        else if (key == "unlit") ok = FieldCodec<bool>::read(value, v.unlit, c, why);
        else { e = "unknown material key '" + key + "'"; return false; }
        if (!ok) { e = key + ": " + why; return false; }
    }
    // Reached only when every key was read, so a failed object never enters the library.
    MaterialLibrary::add(v);
    return true;
}

Json FieldCodec<Material>::write(const Material& v, WriteContext& w) {
    Json j = Json::object();
    if (!v.name.empty()) j["name"] = v.name;
    j["color"] = FieldCodec<Vec4>::write(v.color, w);
    j["texture"] = FieldCodec<TexturePtr>::write(v.texture, w);
    j["transparent"] = v.transparent;
    j["unlit"] = v.unlit;
    return j;
}

} // namespace fl
