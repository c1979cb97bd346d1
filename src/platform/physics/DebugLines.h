#pragma once

#include <box2d/b2_draw.h>
#include <box2d/b2_world.h>

#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace engine::detail {

// Turns Box2D's outline drawing into line segments, and keeps the rays cast since the last
// step. Buffers are reused between steps.
class DebugLineCollector : public b2Draw {
public:
    DebugLineCollector();

    bool on = false;
    void AddRay(Vector2 from, Vector2 to, bool hit);
    // Replaces the lines with the world's outlines and the rays kept since the last call.
    void Collect(b2World& world);
    void Clear();
    [[nodiscard]] const std::vector<DebugLine>& Lines() const { return lines_; }

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform&) override {}
    void DrawPoint(const b2Vec2&, float, const b2Color&) override {}

private:
    std::vector<DebugLine> lines_;
    std::vector<DebugLine> rays_;
};

}  // namespace engine::detail
