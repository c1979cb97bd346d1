#include "effects/RotationFix.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"

void RotationFix::OnRestEnd(float seconds) {
    Component::OnRestEnd(seconds);
    OnLateFrame();
}

void RotationFix::OnLateFrame() {
    Component::OnLateFrame();
    engine::Transform& t = GetTransform();
    // Nothing above it moved and it is not turned itself: still upright, without reading its
    // world rotation (most of a level's keys, most frames).
    const engine::Transform* parent = t.Parent();
    const std::uint32_t serial = parent ? parent->ChangeSerial() : 0;
    const engine::Quaternion local = t.LocalRotation();
    const bool unturned = local.x == 0 && local.y == 0 && local.z == 0;
    if (parentSeen_ && serial == parentSerial_ && unturned) return;
    parentSerial_ = serial;
    parentSeen_ = true;
    const engine::Quaternion q = t.Rotation();
    // Set only when turned: a standing level must not count as moved every frame, or what
    // hangs below is placed again each time.
    if (std::max({std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)}) <= 1e-6f) return;
    t.SetRotation(engine::Quaternion::Identity());
}
