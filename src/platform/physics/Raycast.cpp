/*
 * Checks the input, flattens the direction into the play plane and lets a RayCollector fill the
 * caller's buffer as Box2D walks the world. Bad input is logged and counts as no hits.
 */
#include <cmath>

#include "platform/core/DebugLines.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayCollector.h"

namespace engine {
namespace {

constexpr Color kRayHit{1, 0.3f, 0.3f, 1};
constexpr Color kRayMiss{0.6f, 0.6f, 0.6f, 1};

}  // namespace

int PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float length, std::span<RayHit> hits, LayerMask mask,
                          bool includeTriggers) {
    const Vector2 flat{direction.x, direction.y};
    const float flatLength = flat.Length();
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z) ||
        !std::isfinite(flatLength) || !std::isfinite(length)) {
        Log::Error("Raycast: origin, direction and length must be finite");
        return 0;
    }
    if (length <= 0 || flatLength < 1e-6f) {
        Log::Error("Raycast: needs a positive length and a direction in the play plane");
        return 0;
    }
    // The collector looks at its last hit once the count equals the buffer's size, which an empty
    // buffer would meet with nothing in it.
    if (hits.empty()) return 0;
    const Vector2 from{origin.x, origin.y};
    // The direction need not be a unit vector: (3, 4) with a length of 10 reaches (6, 8) from the
    // origin.
    const Vector2 to = from + flat * (length / flatLength);
    detail::RayCollector collector(origin, length, hits, mask, includeTriggers);
    auto& physics = detail::Physics();
    physics.world->RayCast(&collector, detail::ToB2(from), detail::ToB2(to));
    if (DebugLines::IsEnabled()) {
        DebugLines::Add({from.x, from.y, origin.z}, {to.x, to.y, origin.z}, collector.Count() > 0 ? kRayHit : kRayMiss);
    }
    return collector.Count();
}

}  // namespace engine
