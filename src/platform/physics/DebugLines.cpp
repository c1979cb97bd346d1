/*
 * Gathers Box2D's shape outlines and the recorded rays into one list of coloured segments at z 0.
 * Rays pile up as they are added; Collect starts the list afresh, lets the world draw its shapes
 * through the callbacks here, then appends the rays and empties their buffer. Circles become
 * 16-sided polygons, and solid shapes are drawn as outlines.
 */
#include "platform/physics/DebugLines.h"

#include <box2d/b2_world.h>

#include <cmath>

namespace engine::detail {
namespace {

constexpr int kCircleSegments = 16;
constexpr Color kRayHit{1, 0.3f, 0.3f, 1};
constexpr Color kRayMiss{0.6f, 0.6f, 0.6f, 1};

Vector3 At(b2Vec2 p) { return {p.x, p.y, 0}; }
Color Of(const b2Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

DebugLineCollector::DebugLineCollector() {
    lines_.reserve(4096);
    rays_.reserve(64);
}

void DebugLineCollector::AddRay(Vector2 from, Vector2 to, bool hit) {
    rays_.push_back({{from.x, from.y, 0}, {to.x, to.y, 0}, hit ? kRayHit : kRayMiss});
}

void DebugLineCollector::Collect(b2World& world) {
    lines_.clear();
    // Shapes only: joints, bounding boxes and contact pairs are not drawn.
    SetFlags(e_shapeBit);
    world.SetDebugDraw(this);
    world.DebugDraw();
    // Leaves the world without a pointer to this collector between calls.
    world.SetDebugDraw(nullptr);
    lines_.insert(lines_.end(), rays_.begin(), rays_.end());
    rays_.clear();
}

void DebugLineCollector::Clear() {
    lines_.clear();
    rays_.clear();
}

void DebugLineCollector::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    for (int32 i = 0; i < vertexCount; ++i) {
        // The remainder closes the outline: of 4 corners, the last line joins corner 3 to corner
        // 0.
        lines_.push_back({At(vertices[i]), At(vertices[(i + 1) % vertexCount]), Of(color)});
    }
}

void DebugLineCollector::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) {
    DrawPolygon(vertices, vertexCount, color);
}

void DebugLineCollector::DrawCircle(const b2Vec2& center, float radius, const b2Color& color) {
    b2Vec2 previous{center.x + radius, center.y};
    for (int i = 1; i <= kCircleSegments; ++i) {
        // The 16th step reaches a full turn, back at the starting point.
        const float a = 2 * kPi * static_cast<float>(i) / kCircleSegments;
        const b2Vec2 next{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        lines_.push_back({At(previous), At(next), Of(color)});
        previous = next;
    }
}

void DebugLineCollector::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2&, const b2Color& color) {
    DrawCircle(center, radius, color);
}

void DebugLineCollector::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) {
    lines_.push_back({At(p1), At(p2), Of(color)});
}

}  // namespace engine::detail
