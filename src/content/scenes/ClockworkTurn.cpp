#include "content/scenes/ClockworkTurn.h"

#include <cmath>

#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

void ClockworkTurn::OnFrame() {
    Component::OnFrame();
    // Kept in one turn, so a long session loses no precision.
    angle = std::fmod(angle + degreesPerSecond * engine::Time::FrameSeconds(), 360.0f);
    GetTransform().SetLocalEulerAngles({0, 0, angle});
}
