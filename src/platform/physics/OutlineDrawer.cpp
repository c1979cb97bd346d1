/*
 * Walks the registered colliders and adds their fixtures to the shared debug lines, in world
 * coordinates and at the collider's depth centre. The fixtures themselves are read, so what shows
 * is what Box2D holds: a collider without fixtures draws nothing, and a capsule shows its circles
 * and box separately. The colour follows from the trigger flag and the attached body.
 */
#include "platform/physics/OutlineDrawer.h"

#include <cmath>

#include "platform/core/DebugLines.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"

namespace engine::detail {
namespace {

constexpr int kCircleSegments = 16;
constexpr Color kSolid{0.3f, 0.9f, 0.4f, 1};
constexpr Color kTrigger{1, 0.85f, 0.2f, 1};
constexpr Color kOnBody{0.3f, 0.6f, 1, 1};

Vector3 At(b2Vec2 p, float z) { return {p.x, p.y, z}; }

void Outline(const b2Fixture& fixture, float z, Color color) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    if (fixture.GetType() == b2Shape::e_circle) {
        const auto& circle = static_cast<const b2CircleShape&>(*fixture.GetShape());
        // The body's transform only turns and shifts, so the radius stays as it is.
        const b2Vec2 centre = b2Mul(xf, circle.m_p);
        b2Vec2 previous{centre.x + circle.m_radius, centre.y};
        for (int i = 1; i <= kCircleSegments; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / kCircleSegments;
            const b2Vec2 next{centre.x + circle.m_radius * std::cos(a), centre.y + circle.m_radius * std::sin(a)};
            DebugLines::Add(At(previous, z), At(next, z), color);
            previous = next;
        }
        return;
    }
    // FixtureBuilder makes only circles and polygons; another shape type would need its own branch
    // before this cast.
    const auto& polygon = static_cast<const b2PolygonShape&>(*fixture.GetShape());
    for (int32 i = 0; i < polygon.m_count; ++i) {
        const b2Vec2 a = b2Mul(xf, polygon.m_vertices[i]);
        const b2Vec2 b = b2Mul(xf, polygon.m_vertices[(i + 1) % polygon.m_count]);
        DebugLines::Add(At(a, z), At(b, z), color);
    }
}

}  // namespace

void OutlineDrawer::Draw(const PhysicsState& physics) {
    for (const Collider* c : physics.colliders) {
        // A trigger on a rigid body counts as a trigger.
        const Color color = c->IsTrigger() ? kTrigger : c->AttachedBody() ? kOnBody : kSolid;
        for (const b2Fixture* f : c->fixtures_) Outline(*f, c->DepthCentre(), color);
    }
}

}  // namespace engine::detail
