#include "platform/render/ShapeBatch.h"

namespace engine {

void ShapeBatch::Add(const PlacedShape& s) {
    // The quad reaches past the shape by the glow so the halo has room.
    const Vector2 reach{s.half.x + s.glow, s.half.y + s.glow};
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : kCorners) {
        const Vector2 local{c[0] * reach.x, c[1] * reach.y};
        const Vector3 p = s.center + s.axisX * local.x + s.axisY * local.y;
        const float v[kFloatsPerVertex] = {p.x,        p.y,        p.z,        local.x,          local.y,
                                           s.half.x,   s.half.y,   s.bottom.r, s.bottom.g,       s.bottom.b,
                                           s.bottom.a, s.top.r,    s.top.g,    s.top.b,          s.top.a,
                                           static_cast<float>(s.kind), s.cornerRadius, s.glow, s.rim};
        vertices_.insert(vertices_.end(), v, v + kFloatsPerVertex);
    }
}

void ShapeBatch::AddSegment(Vector3 from, Vector3 to, float width, Color color, float glow) {
    const Vector3 along = to - from;
    const float length = along.Length();
    const Vector3 dir = length > 1e-6f ? along / length : Vector3{1, 0, 0};
    PlacedShape s;
    s.center = (from + to) * 0.5f;
    s.axisX = dir;
    // Segments lie in planes facing the camera: the across direction stays in x-y.
    s.axisY = Vector3{-dir.y, dir.x, 0}.Normalized();
    if (s.axisY.SqrLength() == 0) s.axisY = {0, 1, 0};
    s.half = {length * 0.5f + width * 0.5f, width * 0.5f};
    s.kind = ShapeKind::Capsule;
    s.bottom = s.top = color;
    s.glow = glow;
    Add(s);
}

}  // namespace engine
