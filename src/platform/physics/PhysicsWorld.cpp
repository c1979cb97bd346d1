#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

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

// Visits only the queued colliders, in registration order as a visit of all of them would.
void PhysicsWorld::SyncColliders(detail::PhysicsState& physics) {
    auto& queued = physics.queued;
    if (physics.syncedBodySet != physics.bodySet) {
        physics.syncedBodySet = physics.bodySet;
        queued.assign(physics.colliders.begin(), physics.colliders.end());
        for (Collider* c : queued) c->queued_ = true;
    } else {
        std::sort(queued.begin(), queued.end(), [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
    }
    for (Collider* c : queued) c->SyncBeforeStep(physics);
    // Out of play, a collider is tried again in every step.
    std::erase_if(queued, [](Collider* c) {
        c->queued_ = c->shapeDirty_;
        return !c->queued_;
    });
}

void PhysicsWorld::Step() {
    auto& physics = detail::Physics();
    if (physics.seenMatrix != CollisionMatrix::ChangeSerial()) {
        physics.seenMatrix = CollisionMatrix::ChangeSerial();
        for (Collider* c : physics.colliders) c->Refilter();
    }
    // Bodies first: colliders attach their fixtures to them.
    for (RigidBody* body : physics.bodies) body->SyncBeforeStep(physics);
    SyncColliders(physics);

    physics.world->Step(Time::StepSeconds(), kVelocityIterations, kPositionIterations);

    for (RigidBody* body : physics.bodies) body->AfterStep();
    physics.triggers.Collect(physics);
    // Last, and outside Box2D: hooks may change the world freely.
    physics.triggers.Deliver();
}

}  // namespace engine
