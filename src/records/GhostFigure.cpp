/*
 * Copies one recorded frame onto the ghost's transforms, skipping any part whose reference is
 * empty.
 */
#include "records/GhostFigure.h"

#include "platform/scene/SceneObject.h"

namespace records {

void GhostFigure::Pose(const GhostFrame& frame) {
    engine::Transform& at = GetTransform();
    // Frames record no depth, so the ghost keeps its own z.
    at.SetPosition({frame.x, frame.y, at.Position().z});
    if (engine::SceneObject* body = figure.Get()) {
        // Activate is called only on a change, not on each frame.
        if (body->IsActive() != frame.shown) body->Activate(frame.shown);
        body->GetTransform().SetLocalScale({frame.width, frame.height, 1});
    }
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        if (engine::SceneObject* limb = limbs[i].Get()) {
            limb->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, frame.limbs[i]));
        }
    }
}

}  // namespace records
