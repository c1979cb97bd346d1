/*
 * Gathers the hits of one ray while Box2D reports fixtures in no set order. A fixture that passes
 * the filter has its hit inserted by distance, and the value returned tells Box2D to ignore the
 * fixture, go on, or shorten the ray.
 */
#include "platform/physics/RayCollector.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"

namespace engine::detail {

bool RayCollector::Skips(b2Fixture& fixture) const {
    const Collider& c = *ColliderOf(&fixture);
    if ((mask_ & Layers::Bit(c.Layer())) == 0) return true;
    if (fixture.IsSensor() && !includeTriggers_) return true;
    if (std::fabs(origin_.z - c.DepthCentre()) > c.HalfDepth()) return true;
    // A capsule's or polygon's other parts would be met from inside.
    return c.Contains({origin_.x, origin_.y});
}

float RayCollector::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
    constexpr float kIgnore = -1;
    constexpr float kGoOn = 1;
    if (Skips(*fixture)) return kIgnore;
    Insert({ColliderOf(fixture), {point.x, point.y, origin_.z}, {normal.x, normal.y, 0}, fraction * length_,
            fixture->IsSensor()});
    // A ray of length 10 whose farthest kept hit lies at 4 is clipped to the fraction 0.4.
    return count_ == hits_.size() ? hits_[count_ - 1].distance / length_ : kGoOn;
}

void RayCollector::Insert(const RayHit& hit) {
    for (std::size_t i = 0; i < count_; ++i) {
        // A collider made of several fixtures keeps its nearest hit only; a farther one is taken
        // out before the new one is placed.
        if (hits_[i].collider != hit.collider) continue;
        if (hits_[i].distance <= hit.distance) return;
        for (std::size_t k = i + 1; k < count_; ++k) hits_[k - 1] = hits_[k];
        --count_;
        break;
    }
    std::size_t at = count_;
    while (at > 0 && hits_[at - 1].distance > hit.distance) --at;
    if (at == hits_.size()) return;
    // In a full buffer the farthest hit is overwritten.
    const std::size_t end = count_ < hits_.size() ? count_ : count_ - 1;
    for (std::size_t k = end; k > at; --k) hits_[k] = hits_[k - 1];
    hits_[at] = hit;
    if (count_ < hits_.size()) ++count_;
}

}  // namespace engine::detail
