/*
 * Draws all numbers from one shared generator, so a draw by one caller shifts what the next one
 * gets. A registered reset seeds it with the default again.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <limits>
#include <random>

#include "platform/core/ResetRegistry.h"

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(Random::kDefaultSeed);
    return generator;
}

const bool kRegistered = ResetRegistry::Register("Random", [] { Random::Seed(Random::kDefaultSeed); });

}  // namespace

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max) {
    // An empty range, or a NaN bound, returns without using up a draw.
    if (!(max > min)) return min;
    // The distribution excludes its upper bound, so that moves up one float to let max come out.
    std::uniform_real_distribution<float> d(min, std::nextafter(max, std::numeric_limits<float>::max()));
    return std::fmin(d(Generator()), max);
}

int Random::RangeInt(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(Generator());
}

}  // namespace engine
