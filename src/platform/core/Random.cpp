/*
 * Produces its draws from one 64-bit state: next() steps it and scrambles the old value into 32
 * bits, and value() and the ranges build on next(). The draws share one sequence, so the order of
 * calls decides the results. The capitalised statics use the current engine's generator.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace fl {

void Random::setSeed(std::uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    next();
}

std::uint32_t Random::next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a rotation of 0 into a left shift by 0, where a shift by 32 would be
    // undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (0x100000000ULL / span) * span;
    std::uint64_t r;
    // With a span of 6, limit is 4294967292, so the top four 32-bit values are redrawn.
    do { r = next(); } while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float Random::value() { return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1u); }

float Random::range(float min, float maxInclusive) { return min + (maxInclusive - min) * value(); }

int Random::Range(int min, int maxExclusive) { return Engine::current().random().range(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) { return Engine::current().random().range(min, maxInclusive); }
float Random::Value() { return Engine::current().random().value(); }

} // namespace fl
