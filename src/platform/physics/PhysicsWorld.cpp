#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Time.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

void PhysicsWorld::Step() {
    auto& physics = detail::Physics();
    if (physics.seenMatrix != CollisionMatrix::ChangeSerial()) {
        physics.seenMatrix = CollisionMatrix::ChangeSerial();
        for (Collider* c : physics.colliders) c->Refilter();
    }
    // Bodies first: colliders attach their fixtures to them.
    for (RigidBody* body : physics.bodies) body->SyncBeforeStep(physics);
    for (Collider* collider : physics.colliders) collider->SyncBeforeStep(physics);

    physics.world->Step(Time::StepSeconds(), kVelocityIterations, kPositionIterations);

    for (RigidBody* body : physics.bodies) body->AfterStep();
    physics.triggers.Collect(physics);
    // Last, and outside Box2D: hooks may change the world freely.
    physics.triggers.Deliver();
}

}  // namespace engine
