/*
 * Reads, writes and samples keyframed clips. The codec checks the JSON and builds a clip whose
 * keys are in time order and whose named channels hold at least one key; sampling relies on both.
 * During play, localTime turns a running time into a time within the clip, and sample evaluates
 * one bone's curve there over a base pose.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace fl {
namespace {

// Interpolates linearly between the two keys around t and holds the first or last value outside
// them. The keys must not be empty, since front() and back() are read at once; sample checks that
// before calling.
Vec3 sampleKeys(const std::vector<Keyframe>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two tests above leave t between the first and last
    // key, so next is a real key with another before it. With keys at 0, 0.5 and 1 and t 0.75,
    // prev is 0.5, next is 1 and f is 0.5. Of two keys at the same time the second becomes prev,
    // which makes a clean jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    const float f = span > 0.0f ? (t - prev->time) / span : 1.0f;
    return prev->value + (next->value - prev->value) * f;
}

// Rotation keys are Euler angles eased as numbers between keys, so a clip
// may turn through 360 degrees (quaternions between two keys would take the
// short way round).
Quat sampleRotation(const std::vector<Keyframe>& keys, float t) { return math::fromEuler(sampleKeys(keys, t)); }

// Checks and appends the keys one by one; on failure e starts with `where`, which names the clip,
// bone and channel.
bool readKeys(const Json& j, std::vector<Keyframe>& out, const std::string& where, std::string& e) {
    if (!j.is_array() || j.empty()) {
        e = where + ": keys are a non-empty array of [time, x, y, z]";
        return false;
    }
    for (const Json& k : j) {
        if (!k.is_array() || k.size() != 4 || !k[0].is_number() || !k[1].is_number() || !k[2].is_number() || !k[3].is_number()) {
            e = where + ": a key is [time, x, y, z]";
            return false;
        }
        Keyframe f{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}};
        // sampleKeys finds its place by binary search, which needs sorted times. Equal times are
        // allowed and make a jump.
        if (!out.empty() && f.time < out.back().time) {
            e = where + ": keys must be in time order";
            return false;
        }
        out.push_back(f);
    }
    return true;
}

Json writeKeys(const std::vector<Keyframe>& keys) {
    Json a = Json::array();
    for (const auto& k : keys) a.push_back(Json::array({floatJson(k.time), floatJson(k.value.x), floatJson(k.value.y), floatJson(k.value.z)}));
    return a;
}

} // namespace

float AnimationClip::localTime(float time) const {
    // A clip without length stays at time 0; the divisions below would otherwise be by zero.
    if (length <= 0.0f) return 0.0f;
    switch (wrap) {
    case WrapMode::Loop: {
        // fmod keeps the sign of the time, which can be negative when a clip runs backwards: -0.25
        // in a clip of 1 s stays -0.25 and is lifted to 0.75.
        const float t = std::fmod(time, length);
        return t < 0.0f ? t + length : t;
    }
    case WrapMode::PingPong: {
        // One round is there and back, twice the length. In a clip of 1 s, time 1.25 lies on the
        // way back and gives 2 - 1.25 = 0.75.
        const float t = std::fmod(std::abs(time), 2.0f * length);
        return t > length ? 2.0f * length - t : t;
    }
    case WrapMode::Once:
    case WrapMode::ClampForever: break;
    }
    // Once and ClampForever give the same time here; they differ in Animation::step, which ends a
    // Once clip when its length is reached.
    return std::clamp(time, 0.0f, length);
}

// Channels without keys keep the value of the base, so a curve that just turns a bone leaves its
// place and size alone.
LocalPose AnimationClip::sample(const BoneCurve& curve, float t, const LocalPose& base) {
    LocalPose p = base;
    if (!curve.position.empty()) p.position = sampleKeys(curve.position, t);
    if (!curve.rotation.empty()) p.rotation = sampleRotation(curve.rotation, t);
    if (!curve.scale.empty()) p.scale = sampleKeys(curve.scale, t);
    return p;
}

bool FieldCodec<AnimationClip>::read(const Json& j, AnimationClip& v, LoadContext&, std::string& e) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        e = "a clip is {\"name\": ..., \"length\": seconds, \"wrap\": ..., \"curves\": [...]}";
        return false;
    }
    // The clip is built in a local and moved into v at the very end, so a failed read leaves v as
    // it was.
    AnimationClip c;
    c.name = j["name"].get<std::string>();
    const std::string where = "clip '" + c.name + "'";
    // Unknown keys are refused, so a misspelt "length" is reported instead of quietly falling back
    // on the last key's time.
    for (auto& [key, value] : j.items()) {
        if (key != "name" && key != "length" && key != "wrap" && key != "curves") {
            e = where + ": unknown key '" + key + "'";
            return false;
        }
    }
    const std::string wrap = j.value("wrap", "once");
    if (wrap == "once") c.wrap = WrapMode::Once;
    else if (wrap == "loop") c.wrap = WrapMode::Loop;
    else if (wrap == "pingPong") c.wrap = WrapMode::PingPong;
    else if (wrap == "clamp") c.wrap = WrapMode::ClampForever;
    else {
        e = where + ": wrap is \"once\", \"loop\", \"pingPong\" or \"clamp\"";
        return false;
    }
    // The latest key time over all curves, used as the length when the scene gives none.
    float lastKey = 0.0f;
    if (j.contains("curves")) {
        if (!j["curves"].is_array()) {
            e = where + ": curves is an array";
            return false;
        }
        for (const Json& cj : j["curves"]) {
            BoneCurve curve;
            if (!cj.is_object()) {
                e = where + ": a curve is {\"bone\": path, \"position\" | \"rotation\" | \"scale\": keys}";
                return false;
            }
            curve.bone = cj.value("bone", "");
            for (auto& [key, value] : cj.items()) {
                const std::string cw = where + ", bone '" + curve.bone + "', " + key;
                if (key == "bone") continue;
                std::vector<Keyframe>* keys = key == "position" ? &curve.position
                                              : key == "rotation" ? &curve.rotation
                                              : key == "scale"    ? &curve.scale
                                                                  : nullptr;
                if (!keys) {
                    e = where + ", bone '" + curve.bone + "': unknown key '" + key + "'";
                    return false;
                }
                if (!readKeys(value, *keys, cw, e)) return false;
                lastKey = std::max(lastKey, keys->back().time);
            }
            c.curves.push_back(std::move(curve));
        }
    }
    // A given length must be above 0, but a derived one may be 0, for a clip without curves or
    // with its keys at time 0. A length shorter than the last key cuts off what follows, because
    // localTime stays within the length.
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() <= 0.0f) {
            e = where + ": length is seconds, above 0";
            return false;
        }
        c.length = j["length"].get<float>();
    } else {
        c.length = lastKey;
    }
    v = std::move(c);
    return true;
}

Json FieldCodec<AnimationClip>::write(const AnimationClip& v, WriteContext&) {
    // Indexed by the value of WrapMode, so the order must follow the enumerators and the words
    // must match those read accepts.
    static const char* wraps[] = {"once", "loop", "pingPong", "clamp"};
    Json curves = Json::array();
    for (const auto& c : v.curves) {
        Json cj{{"bone", c.bone}};
        // An empty channel is left out, because readKeys refuses an empty array.
        if (!c.position.empty()) cj["position"] = writeKeys(c.position);
        if (!c.rotation.empty()) cj["rotation"] = writeKeys(c.rotation);
        if (!c.scale.empty()) cj["scale"] = writeKeys(c.scale);
        curves.push_back(std::move(cj));
    }
    return Json{{"name", v.name}, {"length", floatJson(v.length)}, {"wrap", wraps[static_cast<int>(v.wrap)]}, {"curves", std::move(curves)}};
}

} // namespace fl
