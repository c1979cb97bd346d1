#pragma once

namespace engine::detail {

struct PhysicsState;

// Adds the outline of every collider to the shared debug lines, at the collider's depth:
// solid ones green, triggers yellow, those of rigid bodies blue.
class OutlineDrawer {
public:
    static void Draw(const PhysicsState& physics);
};

}  // namespace engine::detail
