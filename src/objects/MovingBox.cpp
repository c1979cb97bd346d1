#include "objects/MovingBox.h"

#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

engine::Vector3 MovingBox::Velocity() const {
    const auto* body = Object().Find<engine::RigidBody>();
    return body ? body->LastStepDisplacement() : engine::Vector3{};
}
