/*
 * Takes the position on the first frame as home and jumps back there, position only, when a frame
 * finds it too far off.
 */
#include "stage/ResetPosition.h"

#include "platform/scene/Transform.h"

namespace stage {

void ResetPosition::OnFirstFrame() {
    Component::OnFirstFrame();
    startPosition = GetTransform().Position();
}

void ResetPosition::OnFrame() {
    Component::OnFrame();
    if (engine::Vector3::Distance(startPosition, GetTransform().Position()) >= distanceToReset) {
        GetTransform().SetPosition(startPosition);
    }
}

}  // namespace stage
