/*
 * Runs puff effects from one age per effect and a fixed list of random offsets. Play sets the
 * offsets and restarts the age, update advances the age and ends or restarts the run, and puffs
 * works out every position, size and colour from them on demand, storing nothing. Enabled effects
 * are listed in a shared vector that allEffects hands out.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <cmath>

namespace fl {
namespace {
// Plain pointers that own nothing; onDisable must take an effect out before it goes away.
std::vector<ParticleEffect*>& effects() {
    static std::vector<ParticleEffect*> e;
    return e;
}
} // namespace

void ParticleEffect::describe(Describe<ParticleEffect>& d) {
    d.field("shape", &ParticleEffect::shape)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("startSize", &ParticleEffect::startSize)
        .field("endSize", &ParticleEffect::endSize)
        .field("startColor", &ParticleEffect::startColor)
        .field("endColor", &ParticleEffect::endColor)
        .field("count", &ParticleEffect::count)
        .field("spread", &ParticleEffect::spread)
        .field("rise", &ParticleEffect::rise)
        .field("playOnAwake", &ParticleEffect::playOnAwake)
        .field("loop", &ParticleEffect::loop)
        .field("destroyOnEnd", &ParticleEffect::destroyOnEnd)
        .field("additive", &ParticleEffect::additive)
        .field("burst", &ParticleEffect::burst)
        .field("gravity", &ParticleEffect::gravity)
        .op("Play", &ParticleEffect::Play)
        .op("Stop", &ParticleEffect::Stop);
}

void ParticleEffect::awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    playing_ = true;
    age_ = 0;
    offsets_.clear();
    // A generator of its own, seeded by the instance, so effects never take
    // numbers from the game's random source (runs stay repeatable).
    std::uint64_t state = instanceId() * 0x9E3779B97F4A7C15ull + 1;
    auto next = [&state] {
        // The result is taken from the top 24 bits, since the low bits of such a generator repeat
        // quickly, and is scaled to -1..1. The seed depends on the instance alone, so replaying an
        // effect gives the same offsets.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((state >> 40) & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
    };
    // At least one puff, so the division by their number in puffs holds after Play.
    const int n = std::clamp(count, 1, 256);
    for (int i = 0; i < n; ++i) {
        Vec3 o{0, 0, 0};
        if (spread > 0) o = Vec3(next(), next(), next()) * spread;
        offsets_.push_back(o);
    }
}

// The puffs vanish at once, and destroyOnEnd does not act, because update returns early from then
// on.
void ParticleEffect::Stop() { playing_ = false; }

void ParticleEffect::update() {
    if (!playing_) return;
    age_ += Engine::current().clock().deltaTime;
    if (age_ < lifetime) return;
    if (loop) {
        age_ = 0;
        return;
    }
    playing_ = false;
    if (destroyOnEnd) Engine::current().world().destroy(gameObject());
}

void ParticleEffect::onEnable() { effects().push_back(this); }
void ParticleEffect::onDisable() {
    auto& e = effects();
    e.erase(std::remove(e.begin(), e.end(), this), e.end());
}
const std::vector<ParticleEffect*>& ParticleEffect::allEffects() { return effects(); }

std::vector<ParticleEffect::Puff> ParticleEffect::puffs() const {
    std::vector<Puff> out;
    if (!playing_) return out;
    const Vec3 origin = transform().position();
    const float n = static_cast<float>(offsets_.size());
    for (std::size_t i = 0; i < offsets_.size(); ++i) {
        // A looping effect is a steady stream: its puffs are spread over
        // one lifetime, each starting again as it fades.
        float age = age_;
        // With lifetime 2, four puffs and age 0.5, the puffs are 0.5, 1, 1.5 and 0 seconds old.
        if (loop && lifetime > 0) age = std::fmod(age_ + lifetime * static_cast<float>(i) / n, lifetime);
        // With no lifetime a puff shows its end size and colour, and nothing is divided by zero.
        const float t = lifetime > 0 ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1.0f;
        const Vec3& o = offsets_[i];
        const float len = glm::length(o);
        // Only the offset's direction counts here, so all puffs fly equally fast. A puff without
        // an offset, as when spread is 0, has no direction and burst does not move it.
        const Vec3 flight = len > 1e-6f ? o / len * (burst * age) : Vec3(0, 0, 0);
        const Vec3 lift(0, rise * age - 0.5f * gravity * age * age, 0);
        out.push_back({origin + o + flight + lift, math::lerp(startSize, endSize, t), startColor + (endColor - startColor) * t});
    }
    return out;
}

bool FieldCodec<EffectShape>::read(const Json& j, EffectShape& v, LoadContext&, std::string& e) {
    if (j == "Quad") { v = EffectShape::Quad; return true; }
    if (j == "Sphere") { v = EffectShape::Sphere; return true; }
    e = "expected Quad or Sphere";
    return false;
}

} // namespace fl
