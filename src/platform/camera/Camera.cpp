/*
 * Checks and stores the settings of a perspective camera and computes its view size and screen
 * projection. Refused settings are logged and leave the old values, so the projection can rely on
 * a usable angle.
 */
#include "platform/camera/Camera.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

namespace engine {

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(degrees > 1.0f && degrees < 179.0f)) {
        Log::Error("Camera: field of view " + std::to_string(degrees) + " refused; it stays " +
                   std::to_string(fieldOfView_));
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetAspect(float aspect) {
    if (!(aspect > 0.0f && std::isfinite(aspect))) {
        Log::Error("Camera: aspect " + std::to_string(aspect) + " refused");
        return;
    }
    aspect_ = aspect;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    if (!(nearClip > 0.0f && nearClip < farClip && std::isfinite(farClip))) {
        Log::Error("Camera: clip planes " + std::to_string(nearClip) + " to " + std::to_string(farClip) +
                   " refused");
        return;
    }
    nearClip_ = nearClip;
    farClip_ = farClip;
}

Vector2 Camera::ViewHalfSizeAt(float distance) const {
    const float halfHeight = distance * std::tan(fieldOfView_ * 0.5f * kDegToRad);
    return {halfHeight * aspect_, halfHeight};
}

Vector3 Camera::ProjectToScreen(Vector3 world, Vector2 screenSize) const {
    const Transform& t = GetTransform();
    const Vector3 view = t.InverseTransformDirection(world - t.Position());
    // Keeps the division finite for a point in the camera's own plane.
    constexpr float kTiny = 1e-6f;
    // copysign keeps the side of the plane the point was on, even for a zero.
    const float depth = std::fabs(view.z) < kTiny ? std::copysign(kTiny, view.z) : view.z;
    const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDegToRad);
    const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : aspect_;
    // The view's edge lies at depth * tanHalf * aspect, which gives 1 here; the centre gives 0, or
    // pixel 960 on a 1920 wide screen.
    const float ndcX = view.x / (depth * tanHalf * aspect);
    const float ndcY = view.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * screenSize.x, (ndcY + 1.0f) * 0.5f * screenSize.y, view.z};
}

}  // namespace engine
