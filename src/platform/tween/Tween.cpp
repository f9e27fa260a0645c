/*
 * Animates the position, scale or rotation of an object through a component placed on it. moveTo,
 * scaleTo and rotateTo parse their options and hand them to start, which adds the component. From
 * then on update counts game time, waits out the delay, takes the starting value through current
 * and writes eased values through apply. finished_ is set before the world is asked to destroy the
 * component, and update, stopAll and countOn pass over a tween that has it.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace fl {

bool FieldCodec<TweenKind>::read(const Json& j, TweenKind& v, LoadContext&, std::string& e) {
    if (j == "move") v = TweenKind::Move;
    else if (j == "scale") v = TweenKind::Scale;
    else if (j == "rotate") v = TweenKind::Rotate;
    else {
        e = "expected \"move\", \"scale\" or \"rotate\"";
        return false;
    }
    return true;
}

Json FieldCodec<TweenKind>::write(const TweenKind& v, WriteContext&) {
    switch (v) {
    case TweenKind::Move: return "move";
    case TweenKind::Scale: return "scale";
    case TweenKind::Rotate: return "rotate";
    }
    // Reached only by a value outside the enum, which is written as the default kind.
    return "move";
}

void Tween::describe(Describe<Tween>& d) { d.field("kind", &Tween::kind).field("options", &Tween::options); }

namespace {
// `what` names the calling operation in the log. An error prevents the tween, while a warning is
// logged and the tween still starts.
Tween* startFromHash(GameObject& target, TweenKind kind, const Json& hash, const char* what) {
    TweenOptions o;
    std::string error, warning;
    if (!TweenOptions::parse(hash, o, error, warning)) {
        log::error(target.path(), ": ", what, ": ", error, "; the tween does not start");
        return nullptr;
    }
    if (!warning.empty()) log::warning(target.path(), ": ", what, ": ", warning);
    return Tween::start(target, kind, o);
}
} // namespace

Tween* Tween::moveTo(GameObject& target, const Json& o) { return startFromHash(target, TweenKind::Move, o, "moveTo"); }
Tween* Tween::scaleTo(GameObject& target, const Json& o) { return startFromHash(target, TweenKind::Scale, o, "scaleTo"); }
Tween* Tween::rotateTo(GameObject& target, const Json& o) { return startFromHash(target, TweenKind::Rotate, o, "rotateTo"); }

Tween* Tween::start(GameObject& target, TweenKind kind, const TweenOptions& options) {
    // An object already being destroyed gets no tween, so callers must be ready for null here as
    // well as after bad options.
    if (target.destroying()) return nullptr;
    Tween& t = target.addComponent<Tween>();
    t.kind = kind;
    t.options = options;
    return &t;
}

void Tween::stopAll(GameObject& target) {
    for (Tween* t : target.getComponents<Tween>()) {
        if (t->finished_) continue;
        // Setting the flag first stops further updates at once and keeps a second stopAll from
        // destroying the same tween again.
        t->finished_ = true;
        target.world().destroy(*t);
    }
}

std::size_t Tween::countOn(const GameObject& target) {
    std::size_t n = 0;
    for (Tween* t : target.getComponents<Tween>())
        if (!t->finished_) ++n;
    return n;
}

// Reads in the same space apply writes in; the two must agree or the object would jump on its
// first step. Scale is local whatever isLocal says.
Vec3 Tween::current() const {
    const Transform& t = transform();
    switch (kind) {
    case TweenKind::Move: return options.isLocal ? t.localPosition() : t.position();
    case TweenKind::Scale: return t.localScale();
    case TweenKind::Rotate: return options.isLocal ? t.localEulerAngles() : t.eulerAngles();
    }
    return {};
}

void Tween::apply(const Vec3& v) {
    Transform& t = transform();
    switch (kind) {
    case TweenKind::Move:
        if (options.isLocal) t.setLocalPosition(v);
        else t.setPosition(v);
        break;
    case TweenKind::Scale: t.setLocalScale(v); break;
    case TweenKind::Rotate:
        // Angles are eased as numbers, so a target of 360 from 0 is a whole turn.
        if (options.isLocal) t.setLocalEulerAngles(v);
        else t.setEulerAngles(v);
        break;
    }
}

void Tween::update() {
    if (finished_) return;
    elapsed_ += Time::deltaTime();
    if (!begun_) {
        // The small margin lets a sum of frame times that lands a rounding error short of the
        // delay count as having reached it.
        if (elapsed_ + 1e-6f < options.delay) return;
        begun_ = true;
        // Taken once, after the delay, so anything that moved the object while it waited is
        // respected.
        from_ = current();
    }
    // Time beyond the delay is not lost: with a delay of 0.5 and 0.52 elapsed, the tween begins
    // 0.02 seconds in.
    const float run = elapsed_ - options.delay;
    const float t = options.time > 0.0f ? std::min(run / options.time, 1.0f) : 1.0f;
    // An axis without a target aims at its own start: from (1, 2, 3) with only x = 5, the goal is
    // (5, 2, 3).
    const Vec3 to{options.x.value_or(from_.x), options.y.value_or(from_.y), options.z.value_or(from_.z)};
    if (t >= 1.0f - 1e-6f) {
        // The last step writes the target itself, so no rounding from the interpolation remains.
        apply(to);
        finished_ = true;
        gameObject().world().destroy(*this);
        return;
    }
    apply(from_ + (to - from_) * ease(options.easeType, t));
}

} // namespace fl
