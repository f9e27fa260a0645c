/*
 * Looks up bones in a pose, moves local transforms between bones and values, and turns poses into
 * JSON and back. LocalPose::of captures a bone, with lays a pose's channels over that capture to
 * give the target, mix finds the point between the two, and applyTo writes it to the bone. Reading
 * is strict: an unknown key or a malformed value rejects the whole pose with a message naming the
 * place.
 */
#include "platform/anim/Pose.h"

#include "platform/core/Transform.h"

#include <glm/gtc/epsilon.hpp>

namespace fl {

// Linear search; the first entry with that path wins and null means the pose leaves the bone
// alone. The pointer goes stale when the bones vector changes.
const BonePose* Pose::find(const std::string& bone) const {
    for (const auto& b : bones)
        if (b.bone == bone) return &b;
    return nullptr;
}

LocalPose LocalPose::of(const Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }

void LocalPose::applyTo(Transform& t) const {
    t.setLocalPosition(position);
    t.setLocalRotation(rotation);
    t.setLocalScale(scale);
}

// A channel the pose leaves out keeps this transform's value, so a blend towards the result does
// not move it.
LocalPose LocalPose::with(const BonePose& to) const {
    return {to.position.value_or(position), to.rotation.value_or(rotation), to.scale.value_or(scale)};
}

// Compares component by component, so a quaternion and its negation count as different although
// they turn a bone the same way.
bool LocalPose::near(const LocalPose& o) const {
    constexpr float kSame = 1e-6f;
    return glm::all(glm::epsilonEqual(position, o.position, kSame)) &&
           glm::all(glm::epsilonEqual(rotation, o.rotation, kSame)) && glm::all(glm::epsilonEqual(scale, o.scale, kSame));
}

// With t = 0.25, a position going from x = 0 to x = 2 gives 0.5. Rotation uses slerp, which turns
// at an even rate along the shorter arc.
LocalPose LocalPose::mix(const LocalPose& a, const LocalPose& b, float t) {
    return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
            a.scale + (b.scale - a.scale) * t};
}

bool FieldCodec<Pose>::read(const Json& j, Pose& v, LoadContext& c, std::string& e) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        e = "a pose is {\"name\": ..., \"bones\": {path: {position, rotation, scale}}}";
        return false;
    }
    // Built aside and moved into v only at the end, so a failed read leaves the caller's pose as
    // it was.
    Pose p;
    p.name = j["name"].get<std::string>();
    for (auto& [key, value] : j.items()) {
        if (key != "name" && key != "bones") {
            e = "pose '" + p.name + "': unknown key '" + key + "'";
            return false;
        }
    }
    // A pose without bones is valid and sets nothing.
    if (j.contains("bones")) {
        if (!j["bones"].is_object()) {
            e = "pose '" + p.name + "': bones is an object of bone path -> transform";
            return false;
        }
        for (auto& [bone, t] : j["bones"].items()) {
            BonePose b;
            b.bone = bone;
            if (!t.is_object()) {
                e = "pose '" + p.name + "', bone '" + bone + "': expected {position, rotation, scale}";
                return false;
            }
            for (auto& [key, value] : t.items()) {
                Vec3 v3;
                if (key != "position" && key != "rotation" && key != "scale") {
                    e = "pose '" + p.name + "', bone '" + bone + "': unknown key '" + key + "'";
                    return false;
                }
                if (!FieldCodec<Vec3>::read(value, v3, c, e)) {
                    // The old e, holding the codec's reason, is read before the assignment
                    // replaces it, so the message ends with that reason.
                    e = "pose '" + p.name + "', bone '" + bone + "', " + key + ": " + e;
                    return false;
                }
                if (key == "position") b.position = v3;
                else if (key == "rotation") b.rotation = math::fromEuler(v3);
                else b.scale = v3;
            }
            p.bones.push_back(std::move(b));
        }
    }
    v = std::move(p);
    return true;
}

Json FieldCodec<Pose>::write(const Pose& v, WriteContext& c) {
    Json bones = Json::object();
    for (const auto& b : v.bones) {
        Json t = Json::object();
        // Only channels that are set are written, which keeps "left out" distinct from a zero or
        // identity value.
        if (b.position) t["position"] = FieldCodec<Vec3>::write(*b.position, c);
        if (b.rotation) t["rotation"] = FieldCodec<Quat>::write(*b.rotation, c);
        if (b.scale) t["scale"] = FieldCodec<Vec3>::write(*b.scale, c);
        bones[b.bone] = std::move(t);
    }
    return Json{{"name", v.name}, {"bones", std::move(bones)}};
}

} // namespace fl
