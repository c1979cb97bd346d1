/*
 * Advance asks the follow body for a position, lets a running ViewConfiner on the same object
 * shift its x and y, and then writes it to the transform. The target is kept as a Ref to its scene
 * object and looked up on each step.
 */
#include "platform/camera/VirtualCamera.h"

#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/ViewConfiner.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void VirtualCamera::SetFollowed(Transform* target) {
    followed_ = target ? Ref<SceneObject>(target->Object()) : Ref<SceneObject>();
}

Transform* VirtualCamera::Followed() const {
    SceneObject* target = followed_.Get();
    return target ? &target->GetTransform() : nullptr;
}

ViewConfiner* VirtualCamera::Confiner() const { return Object().Find<ViewConfiner>(); }

void VirtualCamera::Advance(float seconds, const Camera& lens) {
    const Transform* target = Followed();
    if (!target) return;
    Transform& own = GetTransform();
    Vector3 next = body_.Follow(own.Position(), target->Position(), seconds);
    // Tested before the write: a bad value in the transform would be the start of the next Follow.
    // The flag gives one log line per unbroken run of bad positions.
    if (!std::isfinite(next.x) || !std::isfinite(next.y) || !std::isfinite(next.z)) {
        if (!reportedBadPosition_) Log::Error("VirtualCamera: the followed position is not a number; holding still");
        reportedBadPosition_ = true;
        return;
    }
    reportedBadPosition_ = false;
    ViewConfiner* confiner = Confiner();
    // A camera at z = -10 is 10 away from the plane z = 0.
    const float distance = -next.z;  // to the play plane along the view axis
    if (confiner && confiner->IsRunning() && distance > lens.NearClip()) {
        const Vector2 centre = confiner->Confine({next.x, next.y}, lens.ViewHalfSizeAt(distance), RollDegrees());
        next.x = centre.x;
        next.y = centre.y;
    }
    own.SetPosition(next);
}

void VirtualCamera::PlaceAt(Vector3 position, Quaternion rotation) {
    GetTransform().SetPosition(position);
    GetTransform().SetRotation(rotation);
}

float VirtualCamera::RollDegrees() const {
    const Vector3 right = GetTransform().Right();
    // An unrolled right axis (1, 0) gives 0, and (0, 1) gives 90.
    return std::atan2(right.y, right.x) * kRadToDeg;
}

}  // namespace engine
