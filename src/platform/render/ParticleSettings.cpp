/*
 * Picks random values from ranges; a range with equal ends returns its value without drawing a
 * random number.
 */
#include "platform/render/ParticleSettings.h"

#include "platform/core/Random.h"

namespace engine {

float RandomRange::Pick() const { return min == max ? min : Random::Range(std::min(min, max), std::max(min, max)); }

Color ColorRange::Pick() const {
    if (min == max) return min;
    return Color::Lerp(min, max, Random::Range(0, 1));
}

}  // namespace engine
