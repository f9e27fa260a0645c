#pragma once
// The engine's seeded random source (PCG32). The same seed gives the same
// draws on every machine: no standard-library distribution is involved.
#include <cstdint>

namespace fl {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);

    std::uint32_t next();
    // Whole number in [min, max); max <= min gives min.
    int range(int min, int maxExclusive);
    // Number in [min, max], both ends included.
    float range(float min, float maxInclusive);
    // Number in [0, 1].
    float value();

    // The current engine's source, for game code.
    static int Range(int min, int maxExclusive);
    static float Range(float min, float maxInclusive);
    static float Value();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

} // namespace fl
