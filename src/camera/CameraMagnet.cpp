/*
 * Turns the character's distance from an area into a weight in the camera rig's group. The magnet
 * joins the group on its first frame and keeps the index it gets; each later frame stores the
 * difference to the character and sends the new weight under that index.
 */
#include "camera/CameraMagnet.h"

#include "camera/CameraSet.h"
#include "camera/CharacterTracker.h"
#include "platform/scene/Transform.h"

namespace CameraSystem {

float CameraMagnet::CalculateWeight() const {
    const engine::Vector3 d = _diffToPlayer;
    switch (shape) {
        case MagnetShape::Sphere: {
            const float sqrDistance = d.SqrLength();
            const float sqrRange = range * range;
            // With range 10 and strength 10 the weight is 5 at the centre, 3.2 at distance 6 and 0
            // at 10.
            return sqrDistance <= sqrRange ? (sqrRange - sqrDistance) * strength * 0.005f : 0.0f;
        }
        case MagnetShape::Box: {
            const float halfX = size.x / 2, halfY = size.y / 2;
            const bool inside = -halfX < d.x && d.x < halfX && -halfY < d.y && d.y < halfY;
            if (!inside) return 0.0f;
            // The default 55 x 25 box at strength 10 gives 18.25 at the centre and still about
            // 13.7 just inside a corner.
            return ((size.x * size.x - d.x * d.x) * 0.5f + (size.y * size.y - d.y * d.y) * 0.5f) * strength * 0.001f;
        }
    }
    return 0.0f;
}

void CameraMagnet::OnCreate() {
    Component::OnCreate();
    _transform = &GetTransform();
}

void CameraMagnet::OnFirstFrame() {
    Component::OnFirstFrame();
    CameraSet* rig = CameraSet::Instance();
    if (!rig) return;
    rig->AddMember(_transform, 0, 0);
    _targetGroupMemberIndex = rig->GetMemberIndex(_transform);
}

void CameraMagnet::OnFrame() {
    Component::OnFrame();
    const engine::Transform* character = CharacterTracker::Tracked();
    // With no character the last weight stays in force.
    if (!character) return;
    _diffToPlayer = character->Position() - (_transform->Position() + offset);
    if (CameraSet* rig = CameraSet::Instance()) rig->SetMemberWeight(_targetGroupMemberIndex, CalculateWeight());
}

void CameraMagnet::OnDisable() {
    Component::OnDisable();
    // OnFrame no longer updates a disabled magnet, so its last pull would otherwise remain.
    if (CameraSet* rig = CameraSet::Instance()) rig->SetMemberWeight(_targetGroupMemberIndex, 0);
}

}  // namespace CameraSystem
