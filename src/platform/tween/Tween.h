#pragma once
// One running tween: moves, scales or rotates its own object from where it
// is when it begins to a target, over a time of game time, along an easing
// curve. Each tween is a component of the object it animates, so several
// may run on one object at once, a tween of an inactive object waits, and a
// tween whose object is destroyed simply ends with it. A finished tween
// removes itself.
//
// Started from code with the named options (TweenOptions.h):
//     Tween::scaleTo(label, Json{{"x", 1}, {"y", 1}, {"z", 1}, {"time", 0.7},
//                                {"islocal", true}, {"easetype", "easeInBack"}});
// or placed in a scene file:
//     {"type": "Tween", "kind": "move", "options": {"y": 0, "time": 0.7}}
//
// Level designers set:
//   kind     "move", "scale" or "rotate"
//   options  the named options: x, y, z, time, delay, islocal, easetype
#include "platform/core/Behaviour.h"
#include "platform/core/Json.h"
#include "platform/core/Math.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/TweenOptions.h"

#include <cstdint>
#include <string>

namespace fl {

enum class TweenKind : std::uint8_t { Move, Scale, Rotate };

template <>
struct FieldCodec<TweenKind> {
    static bool read(const Json& j, TweenKind& v, LoadContext&, std::string& e);
    static Json write(const TweenKind& v, WriteContext&);
};

class Tween final : public Behaviour {
public:
    static void describe(Describe<Tween>& d);

    TweenKind kind = TweenKind::Move;
    TweenOptions options;

    // Start a tween on `target` from a hash of named options. Unknown
    // options are named in one warning; a bad value is logged and no tween
    // starts (null is returned).
    static Tween* moveTo(GameObject& target, const Json& options);
    static Tween* scaleTo(GameObject& target, const Json& options);
    static Tween* rotateTo(GameObject& target, const Json& options);
    static Tween* start(GameObject& target, TweenKind kind, const TweenOptions& options);
    // Ends every tween on `target` where it stands.
    static void stopAll(GameObject& target);
    static std::size_t countOn(const GameObject& target);

    // Game seconds since the tween was started (delay included).
    float elapsed() const { return elapsed_; }
    bool finished() const { return finished_; }

    void update() override;

private:
    Vec3 current() const;
    void apply(const Vec3& value);

    float elapsed_ = 0.0f;
    bool begun_ = false;
    bool finished_ = false;
    Vec3 from_{0, 0, 0};
};

} // namespace fl
