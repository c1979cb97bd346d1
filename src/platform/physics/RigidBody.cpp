/*
 * Keeps a Box2D body and its object's transform in step. Enabling only registers the component;
 * SyncBeforeStep makes the missing body or carries transform edits into it, and turns a move into
 * a velocity that arrives within one step. AfterStep then restores the game's velocity and writes
 * a dynamic body's placement back. The transform's change serial tells game edits from the writes
 * made here, so the code that writes the transform records the serial afterwards.
 */
#include "platform/physics/RigidBody.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PlanePose.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

Vector3 In3D(b2Vec2 v, float z = 0) { return {v.x, v.y, z}; }

// Replaces the twist about z of a rotation, keeping its tilt about x and y.
Quaternion WithTwist(Quaternion rotation, float angle) {
    // Multiplying the turn about z from the left adds to the twist alone: from a twist of 0.5 to
    // an angle of 0.8 it turns by 0.3.
    const float delta = angle - PlanePose::TwistOf(rotation);
    return Quaternion::AngleAxis(delta * kRadToDeg, Vector3::Forward()) * rotation;
}

}  // namespace

void RigidBody::OnEnable() {
    auto& physics = detail::Physics();
    physics.bodies.push_back(this);
    registered_ = true;
    // Makes the next sync visit every collider, since some may now belong to another body.
    ++physics.bodySet;
}

void RigidBody::OnDisable() {
    // Colliders let go first, because destroying a Box2D body destroys its fixtures too. The loop
    // relies on Detach to take the collider off the list.
    auto& physics = detail::Physics();
    while (!colliders_.empty()) colliders_.back()->Detach(physics);
    if (body_) {
        // Kept for the body that CreateBody makes after the component is enabled again.
        velocity_ = detail::FromB2(body_->GetLinearVelocity());
        physics.world->DestroyBody(body_);
        body_ = nullptr;
    }
    std::erase(physics.bodies, this);
    registered_ = false;
    moveTarget_.reset();
    ++physics.bodySet;
}

void RigidBody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (!body_) return;
    body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // Box2D dropped the body's contacts and finds them again only after a step: touching
    // triggers would read as left and entered. Fresh fixtures are found before the step.
    for (Collider* c : colliders_) c->ShapeChanged();
}

void RigidBody::SetRotationLocked(bool locked) {
    rotationLocked_ = locked;
    if (body_) body_->SetFixedRotation(locked);
}

Vector3 RigidBody::Velocity() const {
    return body_ ? In3D(body_->GetLinearVelocity()) : Vector3{velocity_.x, velocity_.y, 0};
}

void RigidBody::SetVelocity(Vector3 velocity) {
    if (!CheckFinite(velocity, "velocity")) return;
    velocity_ = {velocity.x, velocity.y};
    if (body_) body_->SetLinearVelocity(detail::ToB2(velocity_));
}

// With a body, x and y come from Box2D, so a direct edit of the transform does not show here until
// a step has carried it over.
Vector3 RigidBody::Position() const {
    const Vector3 p = GetTransform().Position();
    return body_ ? In3D(body_->GetPosition(), p.z) : p;
}

bool RigidBody::CheckFinite(Vector3 v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    Log::Error("RigidBody on \"" + Object().Name() + "\": " + what + " must be finite");
    return false;
}

void RigidBody::SetPosition(Vector3 position) {
    if (!CheckFinite(position, "a position")) return;
    // A pending move would otherwise still drag the body to its old target in the next step.
    moveTarget_.reset();
    Transform& transform = GetTransform();
    transform.SetPosition(position);
    if (body_) body_->SetTransform({position.x, position.y}, body_->GetAngle());
    // Left unrecorded, this write would look like a game edit to the next sync, which would
    // replace a kinematic body's velocity for that step.
    seenTransform_ = transform.ChangeSerial();
}

Quaternion RigidBody::Rotation() const { return GetTransform().Rotation(); }

void RigidBody::SetRotation(Quaternion rotation) {
    if (!std::isfinite(PlanePose::TwistOf(rotation))) {
        Log::Error("RigidBody on \"" + Object().Name() + "\": rotation must be finite");
        return;
    }
    Transform& transform = GetTransform();
    transform.SetRotation(rotation);
    // Only the twist reaches the body; a tilt about x or y lives in the transform alone.
    if (body_) body_->SetTransform(body_->GetPosition(), PlanePose::TwistOf(transform.Rotation()));
    seenTransform_ = transform.ChangeSerial();
}

void RigidBody::MoveTo(Vector3 position) {
    // Only noted here: SyncBeforeStep turns it into a velocity, and a later call before that
    // replaces the target.
    if (CheckFinite(position, "a move's target")) moveTarget_ = position;
}

void RigidBody::CreateBody(detail::PhysicsState& physics) {
    PlanePose pose = PlanePose::Of(GetTransform());
    if (!pose.IsFinite()) {
        Log::Error("RigidBody on \"" + Object().Name() + "\": its placement is not finite; starting at the origin");
        pose = {};
    }
    b2BodyDef def;
    def.type = kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position = detail::ToB2(pose.position);
    def.angle = pose.angle;
    def.linearVelocity = detail::ToB2(velocity_);
    def.fixedRotation = rotationLocked_;
    // The game writes velocities every step; a sleeping body would ignore them.
    def.allowSleep = false;
    body_ = physics.world->CreateBody(&def);
}

void RigidBody::SyncBeforeStep(detail::PhysicsState& physics) {
    const Transform& transform = GetTransform();
    std::optional<PlanePose> goal;
    if (!body_) {
        CreateBody(physics);
    } else if (transform.ChangeSerial() != seenTransform_) {
        const PlanePose pose = PlanePose::Of(transform);
        if (!pose.IsFinite()) {
            Log::Error("RigidBody on \"" + Object().Name() + "\": its placement is not finite; it stays put");
        } else if (kinematic_) {
            goal = pose;  // swept, so riders and neighbours are pushed, not overlapped
        } else {
            // A dynamic body jumps to the edited placement and keeps its velocity.
            body_->SetTransform(detail::ToB2(pose.position), pose.angle);
        }
    }
    seenTransform_ = transform.ChangeSerial();
    // A requested move wins over a transform edit found above and holds the body's present angle,
    // so it does not spin during the step.
    if (moveTarget_) goal = PlanePose{{moveTarget_->x, moveTarget_->y}, body_->GetAngle()};
    // Read after any jump above, so the displacement counts only what the step itself carries.
    before_ = detail::FromB2(body_->GetPosition());
    moving_ = goal.has_value();
    if (!moving_) return;
    goal_ = goal->position;
    savedVelocity_ = detail::FromB2(body_->GetLinearVelocity());
    savedSpin_ = body_->GetAngularVelocity();
    const float step = Time::StepSeconds();
    // Covers the whole gap in one step: 0.5 units in a step of 0.02 seconds needs 25 units a
    // second.
    body_->SetLinearVelocity(detail::ToB2((goal->position - before_) * (1.0f / step)));
    // The remainder picks the short way round: from 3 to -3 radians it turns by about 0.28, not by
    // -6.
    body_->SetAngularVelocity(std::remainder(goal->angle - body_->GetAngle(), 2 * kPi) / step);
}

void RigidBody::AfterStep() {
    const Vector2 now = detail::FromB2(body_->GetPosition());
    displacement_ = {now.x - before_.x, now.y - before_.y, 0};
    Transform& transform = GetTransform();
    if (moving_) {
        // Whatever contacts did to the velocity during a move is dropped with it.
        body_->SetLinearVelocity(detail::ToB2(savedVelocity_));
        body_->SetAngularVelocity(savedSpin_);
        moving_ = false;
        // Rounding leaves a trace; only Box2D's travel cap leaves a real gap.
        constexpr float kArrived = 1e-4f;
        // A dynamic body may have been stopped short by a contact, so it stays where it ended.
        if (kinematic_ && (now - goal_).Length() > kArrived) body_->SetTransform(detail::ToB2(goal_), body_->GetAngle());
    }
    if (moveTarget_) {
        // Brings in the target's z, which Box2D does not know. For a dynamic body WriteBack then
        // replaces x and y with the place it really reached.
        transform.SetPosition(*moveTarget_);
        moveTarget_.reset();
    }
    if (!kinematic_) WriteBack();
    // Covers the writes just made, so the next sync does not take them for a game edit.
    seenTransform_ = transform.ChangeSerial();
}

void RigidBody::WriteBack() {
    Transform& transform = GetTransform();
    const b2Vec2 p = body_->GetPosition();
    transform.SetPosition({p.x, p.y, transform.Position().z});
    // With rotation locked the transform keeps its rotation exactly, free of rounding from
    // repeated turns.
    if (!rotationLocked_) transform.SetRotation(WithTwist(transform.Rotation(), body_->GetAngle()));
}

}  // namespace engine
