/*
 * Gathers the colliders of an object and its descendants once, at creation, and later switches the
 * bodies behind them to kinematic or back.
 */
#include "player/PhysicsController.h"

#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace {

// Depth first, each object before its children; colliders added after creation are not in the
// list.
void Collect(const engine::SceneObject& object, std::vector<engine::Ref<engine::Collider>>& into) {
    for (engine::Collider* collider : object.FindAll<engine::Collider>()) into.emplace_back(collider);
    for (engine::Transform* child : object.GetTransform().Children()) Collect(child->Object(), into);
}

}  // namespace

void PhysicsController::OnCreate() { Collect(Object(), children); }

void PhysicsController::SetKinematic(bool value) {
    for (const auto& ref : children) {
        engine::Collider* collider = ref.Get();
        if (!collider) continue;
        // Before the first physics step a collider has not yet joined its body.
        engine::RigidBody* body = collider->AttachedBody();
        if (!body) body = collider->Object().FindInParents<engine::RigidBody>();
        // Several colliders may share a body, which then just receives the same value again.
        if (body) body->SetKinematic(value);
    }
}
