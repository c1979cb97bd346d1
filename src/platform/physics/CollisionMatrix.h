#pragma once

#include <cstdint>

#include "platform/scene/Layers.h"

namespace engine {

// Which layers touch one another. Every pair collides until the game says otherwise; the
// matrix is symmetric. Triggers obey it too.
class CollisionMatrix {
public:
    static void SetCollide(int layerA, int layerB, bool collide);
    [[nodiscard]] static bool Collide(int layerA, int layerB);
    // The layers that collide with `layer`.
    [[nodiscard]] static LayerMask MaskFor(int layer);
    // What the character stands on: "Default" and "2F".
    [[nodiscard]] static LayerMask GroundMask();
    // Moves on with every change, so the world knows to filter its contacts again.
    [[nodiscard]] static std::uint32_t ChangeSerial();
};

}  // namespace engine
