/*
 * Turns materials into JSON and back, and keeps a table of the named ones. Reading an object fills
 * a material key by key and, if it has a name, stores a copy in the table; reading a plain string
 * copies the entry of that name out again. A definition must therefore be read before anything
 * that refers to it by name, and clearing the table makes those names unknown until they are read
 * again.
 */
#include "platform/render/Material.h"

#include "platform/render/Sprite.h"

namespace fl {

std::unordered_map<std::string, Material>& MaterialLibrary::table() {
    static std::unordered_map<std::string, Material> t;
    return t;
}

// A repeated name overwrites the earlier entry, but materials already copied from it keep their
// old values.
void MaterialLibrary::add(const Material& m) {
    if (!m.name.empty()) table()[m.name] = m;
}

// The pointer leads into the table: a later add of the same name changes what it shows, and
// clear() leaves it dangling.
const Material* MaterialLibrary::find(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : &it->second;
}

void MaterialLibrary::clear() { table().clear(); }

namespace {
bool readRange(const Json& j, float lo, float hi, float& out, std::string& e) {
    if (!j.is_number()) { e = "expected a number"; return false; }
    const float v = j.get<float>();
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(v >= lo && v <= hi)) {
        e = "expected a number from " + std::to_string(static_cast<int>(lo)) + " to " + std::to_string(static_cast<int>(hi));
        return false;
    }
    out = v;
    return true;
}
} // namespace

// Name and colour are not compared, so two materials that differ only in these count as alike.
bool Material::drawsLike(const Material& o) const {
    return texture == o.texture && transparent == o.transparent && unlit == o.unlit && tile == o.tile &&
           specular == o.specular && alphaCutoff == o.alphaCutoff && layers == o.layers;
}

bool FieldCodec<Material>::read(const Json& j, Material& v, LoadContext& c, std::string& e) {
    // Keys left out keep their defaults, and a failed read does not restore the old value.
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
        else if (key == "tile") ok = readRange(value, 0.0f, 1000.0f, v.tile, why);
        else if (key == "specular") ok = readRange(value, 0.0f, 1.0f, v.specular, why);
        else if (key == "alphaCutoff") ok = readRange(value, 0.0f, 1.0f, v.alphaCutoff, why);
        else if (key == "layers") {
            ok = FieldCodec<std::vector<TexturePtr>>::read(value, v.layers, c, why);
            // The 4 in the message is fixed text, so it has to change along with kMaxLayers.
            if (ok && v.layers.size() > Material::kMaxLayers) { why = "at most 4 layers"; ok = false; }
        }
        else { e = "unknown material key '" + key + "'"; return false; }
        if (!ok) { e = key + ": " + why; return false; }
    }
    // Reached only when every key was accepted, so a faulty material never enters the table.
    MaterialLibrary::add(v);
    return true;
}

// Writes the full object even for a material that was read by name alone.
Json FieldCodec<Material>::write(const Material& v, WriteContext& w) {
    Json j = Json::object();
    if (!v.name.empty()) j["name"] = v.name;
    j["color"] = FieldCodec<Vec4>::write(v.color, w);
    j["texture"] = FieldCodec<TexturePtr>::write(v.texture, w);
    j["transparent"] = v.transparent;
    j["unlit"] = v.unlit;
    j["tile"] = v.tile;
    j["specular"] = v.specular;
    j["alphaCutoff"] = v.alphaCutoff;
    if (!v.layers.empty()) j["layers"] = FieldCodec<std::vector<TexturePtr>>::write(v.layers, w);
    return j;
}

} // namespace fl
