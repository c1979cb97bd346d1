#include "effects/RotationFix.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"

void RotationFix::OnLateFrame() {
    Component::OnLateFrame();
    engine::Transform& t = GetTransform();
    const engine::Quaternion q = t.Rotation();
    // Set only when turned: a standing level must not count as moved every frame, or what
    // hangs below is placed again each time.
    if (std::max({std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)}) <= 1e-6f) return;
    t.SetRotation(engine::Quaternion::Identity());
}
