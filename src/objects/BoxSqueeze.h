#pragma once

#include "platform/core/Math.h"

namespace engine {
class Collider;
}
class PlayerCharacter;

// Whether a box that moved by `step` has her caught against solid ground: the box touches her
// from behind along its way, and a solid collider lies within her reach ahead. Kept moving, the
// box would push her into that solid and through it.
[[nodiscard]] bool IsSqueezed(const engine::Collider& box, engine::Vector3 step, const PlayerCharacter& her);
