/*
 * Writes each shape as four vertices that all carry its whole style, so shapes of different kinds
 * can share a draw call. Add builds the quad and drops it if the view does not see it; AddSegment
 * shapes a capsule and goes through Add, while CopyFrom takes over finished vertices without
 * testing the view.
 */
#include "platform/render/ShapeBatch.h"

namespace engine {

namespace {
constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// The quad reaches past the shape by the glow so the halo has room.
Vector2 Reach(const PlacedShape& s) { return {s.half.x + s.glow, s.half.y + s.glow}; }
}  // namespace

std::array<Vector3, 4> ShapeBatch::Corners(const PlacedShape& s) {
    const Vector2 reach = Reach(s);
    std::array<Vector3, 4> at;
    for (int i = 0; i < 4; ++i) {
        at[i] = s.center + s.axisX * (kCorners[i][0] * reach.x) + s.axisY * (kCorners[i][1] * reach.y);
    }
    return at;
}

void ShapeBatch::Add(const PlacedShape& s) {
    const Vector2 reach = Reach(s);
    const std::array<Vector3, 4> at = Corners(s);
    if (view_ && !view_->Sees(at)) return;
    for (int i = 0; i < 4; ++i) {
        // Local coordinates run past the half size by the glow: with half 0.5 and glow 0.25 they
        // span -0.75 to 0.75, and the halo fills the outer 0.25.
        const Vector2 local{kCorners[i][0] * reach.x, kCorners[i][1] * reach.y};
        const Vector3& p = at[i];
        const float v[kFloatsPerVertex] = {p.x,        p.y,        p.z,        local.x,          local.y,
                                           s.half.x,   s.half.y,   s.bottom.r, s.bottom.g,       s.bottom.b,
                                           s.bottom.a, s.top.r,    s.top.g,    s.top.b,          s.top.a,
                                           static_cast<float>(s.kind), s.cornerRadius, s.glow, s.rim};
        vertices_.insert(vertices_.end(), v, v + kFloatsPerVertex);
    }
}

void ShapeBatch::CopyFrom(const ShapeBatch& other, int first, int count) {
    // The other batch must not be this one, since the insert may move the storage being read.
    const auto begin = other.vertices_.begin() + static_cast<std::ptrdiff_t>(first) * kFloatsPerShape;
    vertices_.insert(vertices_.end(), begin, begin + static_cast<std::ptrdiff_t>(count) * kFloatsPerShape);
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
    // A segment straight along z has no direction in x-y to turn, so y stands in.
    if (s.axisY.SqrLength() == 0) s.axisY = {0, 1, 0};
    // Half a width is added for the caps: length 2 and width 0.5 give a half size of 1.25 by 0.25,
    // which puts the cap centres on the end points.
    s.half = {length * 0.5f + width * 0.5f, width * 0.5f};
    s.kind = ShapeKind::Capsule;
    s.bottom = s.top = color;
    s.glow = glow;
    Add(s);
}

}  // namespace engine
