#pragma once

#include "platform/camera/FollowOffsetBody.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Camera;
class SceneObject;
class Transform;
class ViewConfiner;

// A camera placement that a brain copies to a real camera: it follows a target through its
// follow-offset body and stays inside the bounds of a ViewConfiner on the same object, when
// there is one and it is enabled. Its transform's rotation is the view's: a rotation about the
// view axis rolls the picture. The confiner treats the view as square-on to the play plane
// (z = 0), which it is while the camera only rolls.
class VirtualCamera : public Component {
public:
    // Null, or a target that is gone, holds the camera where it is.
    void SetFollowed(Transform* target);
    [[nodiscard]] Transform* Followed() const;
    [[nodiscard]] FollowOffsetBody& Body() { return body_; }
    [[nodiscard]] const FollowOffsetBody& Body() const { return body_; }
    [[nodiscard]] ViewConfiner* Confiner() const;

    // One update of `seconds`; the size of the view comes from `lens`, the camera it drives.
    void Advance(float seconds, const Camera& lens);
    // Places the camera at once, leaving no lag to catch up.
    void PlaceAt(Vector3 position, Quaternion rotation);
    // The roll about the view axis in degrees, in [-180, 180], counter-clockwise as seen by the camera.
    [[nodiscard]] float RollDegrees() const;

private:
    Ref<SceneObject> followed_;
    FollowOffsetBody body_;
    bool reportedBadPosition_ = false;
};

}  // namespace engine
