#include "effects/RotationFix.h"

#include "platform/scene/SceneObject.h"

void RotationFix::OnLateFrame() {
    Component::OnLateFrame();
    GetTransform().SetRotation(engine::Quaternion::Identity());
}
