#pragma once

#include "platform/core/Math.h"

namespace engine {

// Where a follow camera wants to be: its target's position plus a world-space offset, reached
// with damping. Damping per axis is the time constant in seconds of the camera's lag (the lag
// shrinks to about a third in that time); 0 follows rigidly.
class FollowOffsetBody {
public:
    [[nodiscard]] Vector3 Offset() const { return offset_; }
    // A vector that is not finite is refused with a logged error.
    void SetOffset(Vector3 offset);
    // Moves the offset toward `goal` by at most `maxDistance`, arriving exactly.
    void SlideOffset(Vector3 goal, float maxDistance);

    [[nodiscard]] Vector3 Damping() const { return damping_; }
    // Negative or non-finite time constants are refused with a logged error.
    void SetDamping(Vector3 seconds);

    // The position after `seconds` of following from `current` toward target + offset.
    [[nodiscard]] Vector3 Follow(Vector3 current, Vector3 targetPosition, float seconds) const;

private:
    Vector3 offset_{0, 0, -40};
    Vector3 damping_{0.2f, 0.2f, 0.2f};
};

}  // namespace engine
