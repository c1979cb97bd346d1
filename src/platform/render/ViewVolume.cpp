#include "platform/render/ViewVolume.h"

namespace engine {
namespace {
// Rounding in the plane sums must never drop a shape that grazes the edge of the view.
constexpr float kSlack = 1e-3f;
}  // namespace

ViewVolume::ViewVolume(const Matrix4& m) {
    // Clip-space x, y and z lie within ±w: each bound is the last row plus or minus another.
    const auto row = [&](int r) { return std::array<float, 4>{m[r], m[4 + r], m[8 + r], m[12 + r]}; };
    const std::array<float, 4> w = row(3);
    int next = 0;
    for (int r = 0; r < 3; ++r) {
        const std::array<float, 4> axis = row(r);
        for (const float sign : {1.0f, -1.0f}) {
            const Vector3 normal{w[0] + sign * axis[0], w[1] + sign * axis[1], w[2] + sign * axis[2]};
            const float length = normal.Length();
            const float scale = length > 0 ? 1.0f / length : 0.0f;
            planes_[next++] = {normal * scale, (w[3] + sign * axis[3]) * scale};
        }
    }
}

bool ViewVolume::Sees(const std::array<Vector3, 4>& corners) const {
    for (const Plane& plane : planes_) {
        bool inside = false;
        for (const Vector3& c : corners) {
            if (Vector3::Dot(plane.normal, c) + plane.offset >= -kSlack) {
                inside = true;
                break;
            }
        }
        if (!inside) return false;
    }
    return true;
}

}  // namespace engine
