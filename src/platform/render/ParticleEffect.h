#pragma once
// A short-lived visual effect: muzzle flashes, smoke puffs, explosions.
// Each puff grows from startSize to endSize and blends from startColor to
// endColor over `lifetime` seconds of game time (so it freezes at time
// scale 0 and slows in slow motion), drifting up at `rise`.
//
// Scene fields: shape ("Quad": a soft disc facing the camera, or "Sphere"),
// lifetime (s, 1), startSize / endSize (m across, 0.3 / 1.5), startColor,
// endColor (alpha fades), count (puffs, 1), spread (m, random offset of
// each puff), rise (m/s, 0), playOnAwake (true), loop (false: a looping
// effect is a steady stream, its puffs spread over one lifetime),
// destroyOnEnd (destroys the object when done, false), additive (adds its
// light to what is behind instead of covering it: flashes and sparks,
// false), burst (m/s each puff flies out along its offset: a spray of
// blood or dust, 0), gravity (m/s/s pulling the puffs down, 0).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"

#include <vector>

namespace fl {

template <class T> class Describe;

enum class EffectShape { Quad, Sphere };

class ParticleEffect : public Behaviour {
public:
    EffectShape shape = EffectShape::Quad;
    float lifetime = 1.0f;
    float startSize = 0.3f;
    float endSize = 1.5f;
    Color startColor{1, 0.9f, 0.6f, 1};
    Color endColor{0.4f, 0.4f, 0.4f, 0};
    int count = 1;
    float spread = 0.0f;
    float rise = 0.0f;
    bool playOnAwake = true;
    bool loop = false;
    bool destroyOnEnd = false;
    bool additive = false;
    float burst = 0.0f;
    float gravity = 0.0f;

    static void describe(Describe<ParticleEffect>& d);
    void awake() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }

    struct Puff {
        Vec3 position;
        float size;
        Color color;
    };
    // The puffs as they look now, in world space.
    std::vector<Puff> puffs() const;
    float age() const { return age_; }

    static const std::vector<ParticleEffect*>& allEffects();

private:
    bool playing_ = false;
    float age_ = 0;
    std::vector<Vec3> offsets_;
};

template <>
struct FieldCodec<EffectShape> {
    static bool read(const Json& j, EffectShape& v, LoadContext&, std::string& e);
    static Json write(const EffectShape& v, WriteContext&) { return v == EffectShape::Quad ? "Quad" : "Sphere"; }
};

} // namespace fl
