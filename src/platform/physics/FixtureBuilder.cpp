#include "platform/physics/FixtureBuilder.h"

#include <cmath>

#include "platform/physics/PhysicsState.h"

namespace engine::detail {
namespace {

// Box2D welds points closer than half its linear slop and asserts on what is left degenerate.
constexpr float kMinExtent = b2_linearSlop;
// The game writes velocities; friction would only fight them.
constexpr float kFriction = 0;
constexpr float kDensity = 1;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void FixtureBuilder::Box(Vector2 centre, Vector2 halfSize, float angle) {
    if (halfSize.x < kMinExtent || halfSize.y < kMinExtent) return;
    b2PolygonShape shape;
    shape.SetAsBox(halfSize.x, halfSize.y, ToB2(centre), angle);
    Add(shape);
}

void FixtureBuilder::Circle(Vector2 centre, float radius) {
    if (radius < kMinExtent) return;
    b2CircleShape shape;
    shape.m_p = ToB2(centre);
    shape.m_radius = radius;
    Add(shape);
}

void FixtureBuilder::Triangle(Vector2 a, Vector2 b, Vector2 c) {
    if ((b - a).Length() < kMinExtent || (c - b).Length() < kMinExtent || (a - c).Length() < kMinExtent) return;
    // Twice the area over the longest side is the height: too flat and the hull collapses.
    const float longest = std::max({(b - a).Length(), (c - b).Length(), (a - c).Length()});
    if (std::fabs(Cross(b - a, c - a)) / longest < kMinExtent) return;
    const b2Vec2 points[3] = {ToB2(a), ToB2(b), ToB2(c)};
    b2PolygonShape shape;
    shape.Set(points, 3);
    Add(shape);
}

void FixtureBuilder::Add(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = kDensity;
    def.friction = kFriction;
    def.restitution = 0;
    def.isSensor = sensor_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&owner_);
    out_.push_back(body_.CreateFixture(&def));
}

}  // namespace engine::detail
