/*
 * Holds a follow offset and per-axis damping, and computes from them where a camera should be
 * after a stretch of time. Follow keeps no state: the caller passes the current position in and
 * stores the result.
 */
#include "platform/camera/FollowOffsetBody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Damp(float current, float goal, float timeConstant, float seconds) {
    if (timeConstant <= 0.0f) return goal;
    // The lag decays exponentially, so for a still goal two steps of 0.1 s equal one of 0.2 s.
    // With a time constant of 0.2, a lag of 10 is about 3.7 after 0.2 s.
    return goal + (current - goal) * std::exp(-seconds / timeConstant);
}

}  // namespace

void FollowOffsetBody::SetOffset(Vector3 offset) {
    if (!IsFinite(offset)) {
        Log::Error("FollowOffsetBody: an offset that is not a number was refused");
        return;
    }
    offset_ = offset;
}

void FollowOffsetBody::SlideOffset(Vector3 goal, float maxDistance) {
    const Vector3 toGoal = goal - offset_;
    const float distance = toGoal.Length();
    // A negative distance would push the offset away from the goal.
    maxDistance = std::max(maxDistance, 0.0f);
    if (distance <= maxDistance) {
        SetOffset(goal);
    } else {
        SetOffset(offset_ + toGoal * (maxDistance / distance));
    }
}

void FollowOffsetBody::SetDamping(Vector3 seconds) {
    if (!IsFinite(seconds) || seconds.x < 0 || seconds.y < 0 || seconds.z < 0) {
        Log::Error("FollowOffsetBody: damping must be finite and not negative");
        return;
    }
    damping_ = seconds;
}

Vector3 FollowOffsetBody::Follow(Vector3 current, Vector3 targetPosition, float seconds) const {
    const Vector3 goal = targetPosition + offset_;
    // Without elapsed time even an undamped axis stays put.
    if (seconds <= 0.0f) return current;
    return {Damp(current.x, goal.x, damping_.x, seconds), Damp(current.y, goal.y, damping_.y, seconds),
            Damp(current.z, goal.z, damping_.z, seconds)};
}

}  // namespace engine
