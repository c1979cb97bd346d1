/*
 * Builds the two matrices that lead to clip space, one through a perspective camera and one from
 * flat pixel coordinates. Both are filled as m[column * 4 + row].
 */
#include "platform/render/ViewMatrix.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/scene/Transform.h"

namespace engine {

Matrix4 ViewProjection(const Camera& camera, float aspect) {
    const Transform& t = camera.GetTransform();
    const Vector3 right = t.Right(), up = t.Up(), forward = t.Forward(), eye = t.Position();
    const float tanHalf = std::tan(camera.FieldOfView() * 0.5f * kDegToRad);
    const float n = camera.NearClip(), f = camera.FarClip();
    const float sx = 1.0f / (tanHalf * aspect), sy = 1.0f / tanHalf;
    // Depth n lands on -1 and f on 1 after the divide by w: with n = 1 and f = 3, a is 2 and b is
    // -3, so depth 1 gives -1 / 1 and depth 3 gives 3 / 3.
    const float a = (f + n) / (f - n), b = -2.0f * f * n / (f - n);
    // Rows of the view matrix are the camera's axes; the view looks along +z, so clip w is the
    // distance in front of the camera.
    const Vector3 rows[3] = {right, up, forward};
    float view[3][4];
    for (int r = 0; r < 3; ++r) {
        view[r][0] = rows[r].x;
        view[r][1] = rows[r].y;
        view[r][2] = rows[r].z;
        view[r][3] = -Vector3::Dot(rows[r], eye);
    }
    Matrix4 m{};
    for (int c = 0; c < 4; ++c) {
        m[c * 4 + 0] = sx * view[0][c];
        m[c * 4 + 1] = sy * view[1][c];
        m[c * 4 + 2] = a * view[2][c] + (c == 3 ? b : 0.0f);
        m[c * 4 + 3] = view[2][c];
    }
    return m;
}

Matrix4 PixelProjection(Vector2 size) {
    Matrix4 m{};
    // A side of zero gets scale 0 instead of a division by zero.
    m[0] = size.x > 0 ? 2.0f / size.x : 0.0f;
    m[5] = size.y > 0 ? 2.0f / size.y : 0.0f;
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = -1.0f;
    m[15] = 1.0f;
    return m;
}

}  // namespace engine
