#pragma once

#include <cstdint>

namespace engine {

// The game's one source of randomness, seeded the same on every start so recorded inputs
// replay exactly.
class Random {
public:
    static constexpr std::uint32_t kDefaultSeed = 0x5eed1e55u;
    static void Seed(std::uint32_t seed);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max), as whole numbers; min when the range is empty.
    static int RangeInt(int min, int max);
};

}  // namespace engine
