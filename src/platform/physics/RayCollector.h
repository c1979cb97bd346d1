#pragma once

#include <box2d/b2_world_callbacks.h>

#include <span>

#include "platform/physics/RayHit.h"
#include "platform/scene/Layers.h"

namespace engine::detail {

// Keeps the closest hit of each collider the ray meets, sorted by distance, in the caller's
// buffer. Once the buffer is full the ray is clipped to its farthest hit.
class RayCollector final : public b2RayCastCallback {
public:
    RayCollector(Vector3 origin, float length, std::span<RayHit> hits, LayerMask mask, bool includeTriggers)
        : origin_(origin), length_(length), hits_(hits), mask_(mask), includeTriggers_(includeTriggers) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;
    [[nodiscard]] int Count() const { return static_cast<int>(count_); }

private:
    [[nodiscard]] bool Skips(b2Fixture& fixture) const;
    void Insert(const RayHit& hit);

    Vector3 origin_;
    float length_;
    std::span<RayHit> hits_;
    std::size_t count_ = 0;
    LayerMask mask_;
    bool includeTriggers_;
};

}  // namespace engine::detail
