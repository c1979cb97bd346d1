/*
 * Keeps a collider's Box2D fixtures in step with its scene object. Setters and transform changes
 * only queue the collider; the sync before a step then looks for its rigid body, places it, and
 * rebuilds the fixtures only if the shape or its frame changed. The fixtures stand on one of three
 * bodies: the rigid body's, the one shared under the root, or the collider's own once it has moved
 * by itself. Teardown finds the fixtures through the same pointers, so they are destroyed before
 * those pointers change.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace engine {

const std::string& Collider::Tag() const { return Object().Tag(); }

int Collider::Layer() const { return Object().Layer(); }

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    Queue();
}

void Collider::ShapeChanged() {
    // While unregistered, Queue does nothing and the new shape is read after OnEnable.
    shapeDirty_ = true;
    Queue();
}

void Collider::OnEnable() {
    auto& physics = detail::Physics();
    physics.colliders.push_back(this);
    // Room for every collider queued at once: a step's queue never allocates.
    if (physics.queued.capacity() < physics.colliders.capacity()) physics.queued.reserve(physics.colliders.capacity());
    // Set before Queue, which ignores unregistered colliders.
    registered_ = true;
    order_ = ++physics.lastColliderOrder;
    placed_ = false;
    shapeDirty_ = true;
    GetTransform().AddWatch(*this);
    Queue();
}

void Collider::OnDisable() {
    auto& physics = detail::Physics();
    Detach(physics);
    std::erase(physics.colliders, this);
    GetTransform().RemoveWatch(*this);
    if (queued_) std::erase(physics.queued, this);
    queued_ = false;
    registered_ = false;
}

void Collider::Queue() {
    // At most one entry per collider, which is what OnEnable's reserve counts on.
    if (queued_ || !registered_) return;
    queued_ = true;
    detail::Physics().queued.push_back(this);
}

void Collider::SyncBeforeStep(detail::PhysicsState& physics) {
    const SceneObject& object = Object();
    const Transform& transform = object.GetTransform();
    const bool moved = !placed_ || transform.ChangeSerial() != seenTransform_;
    // The search climbs the parents, so it is repeated only when the transform or the set of
    // running bodies may have changed.
    if (moved || physics.bodySet != seenBodySet_) {
        seenBodySet_ = physics.bodySet;
        RigidBody* found = FindRunningBody();
        if (found != body_) {
            // Runs while body_ still names the old body, through which the fixtures are destroyed
            // and the list entry removed. shapeDirty_ then brings on Place even if nothing moved.
            Detach(physics);
            body_ = found;
            if (body_) body_->colliders_.push_back(this);
            shapeDirty_ = true;
        }
    }
    if (moved || shapeDirty_) Place(physics);
    if (layer_ != object.Layer()) {
        layer_ = object.Layer();
        Refilter();
    }
    if (sensorApplied_ != trigger_) {
        // The sensor flag can be flipped in place, so a trigger change needs no rebuild.
        for (b2Fixture* f : fixtures_) f->SetSensor(trigger_);
        sensorApplied_ = trigger_;
    }
}

void Collider::Place(detail::PhysicsState& physics) {
    Transform& transform = GetTransform();
    const std::uint32_t ownChanges = transform.ChangeSerial() - seenTransform_;
    seenTransform_ = transform.ChangeSerial();
    const bool wasPlaced = placed_;
    placed_ = true;
    const Vector3 scale = transform.LossyScale();
    const PlanePose pose = PlanePose::Of(transform);

    ShapeFrame frame;
    frame.scale = {scale.x, scale.y};
    // On a root's shared body: whether it is still the same root, and whether only the root moved
    // (rigidly, in the play plane) since the last placement, which leaves the shapes as they are.
    bool onRoot = false, rootAlone = false, rootRigid = false, rootChanged = false;
    if (body_) {
        // Shapes of a body are built in the body's frame.
        const PlanePose bodyPose = PlanePose::Of(body_->GetTransform());
        frame.pose = {bodyPose.Unapply(pose.position), pose.angle - bodyPose.angle};
    } else if (!mover_) {
        const Transform& root = transform.Root();
        detail::RootBody* entry = shared_ && shared_->root == &root ? shared_ : physics.roots.Find(root);
        if (entry) detail::RootBodies::Follow(*entry);
        onRoot = wasPlaced && entry && entry == shared_;
        rootChanged = shared_ && entry != shared_;  // moved under another root
        // A move of the root counts on both serials, a move below it only on the collider's: 2
        // against 2 means the root alone, 3 against 2 that something else moved too.
        rootAlone = onRoot && ownChanges == root.ChangeSerial() - seenRootSerial_;
        // The signed difference keeps the order right when the serials wrap: bent at 5 and seen at
        // 7 gives -2, so nothing has bent the root since.
        rootRigid = rootAlone && static_cast<std::int32_t>(shared_->bentSerial - seenRootSerial_) <= 0;
        seenRootSerial_ = root.ChangeSerial();
        const PlanePose rootPose = entry ? entry->pose : PlanePose::Of(root);
        frame.pose = {rootPose.Unapply(pose.position), pose.angle - rootPose.angle};
    }

    const float depthCentre = transform.Position().z + scale.z * LocalCentreZ();
    const float halfDepth = HalfDepthAtScale(scale);
    if (!pose.IsFinite() || !frame.pose.IsFinite() || !std::isfinite(frame.scale.x * frame.scale.y) ||
        !std::isfinite(depthCentre) || !std::isfinite(halfDepth)) {
        if (!outOfPlay_) {
            Log::Error("Collider on \"" + Object().Name() + "\": its placement is not finite; out of play until it is");
        }
        outOfPlay_ = true;
        DropFixtures(physics);
        // Makes the first finite placement rebuild the fixtures dropped here.
        shapeDirty_ = true;
        return;
    }
    outOfPlay_ = false;
    // A mover's body carries its pose and its frame only the scale, so moving it does not change
    // the frame.
    const bool ownPoseMoved = mover_ && !pose.SameAs(ownPose_);
    if (mover_) ownPose_ = pose;
    const bool depthMoved = depthCentre != depthCentre_ || halfDepth != halfDepth_;
    depthCentre_ = depthCentre;
    halfDepth_ = halfDepth;
    layer_ = Object().Layer();

    // Worked out again from world placements, a turned root's frame would differ by rounding.
    if (shapeDirty_ || rootChanged || (!rootRigid && !frame.SameAs(frame_))) {
        // The frame changed without the root moving alone, so the collider, or a parent below the
        // root, moved by itself: from now on it has its own body. A new shape or a bent root
        // rebuilds on the shared body instead.
        if (onRoot && !rootAlone && !shapeDirty_) {
            mover_ = true;
            ownPose_ = pose;
            frame.pose = {};
        }
        frame_ = frame;
        Build(physics);
        return;
    }
    if (ownPoseMoved && ownBody_) ownBody_->SetTransform(detail::ToB2(ownPose_.position), ownPose_.angle);
    // Every change of depth must reach the contact filter.
    if (depthMoved) Refilter();
}

void Collider::Build(detail::PhysicsState& physics) {
    // Not DropFixtures: trigger pairs stay known across a rebuild. It must come before LeaveRoot,
    // which clears the pointer to the body holding the fixtures.
    DestroyFixtures(physics);
    shapeDirty_ = false;
    b2Body* target = nullptr;
    if (body_) {
        target = body_->body_;
    } else if (mover_) {
        LeaveRoot(physics);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = detail::ToB2(ownPose_.position);
        def.angle = ownPose_.angle;
        ownBody_ = physics.world->CreateBody(&def);
        target = ownBody_;
    } else {
        Transform& root = GetTransform().Root();
        if (shared_ && shared_->root != &root) LeaveRoot(physics);
        if (!shared_) {
            shared_ = &physics.roots.Join(*physics.world, root);
            seenRootSerial_ = root.ChangeSerial();
        }
        target = shared_->body;
    }
    detail::FixtureBuilder builder(*target, *this, trigger_, fixtures_);
    Describe(frame_, builder);
    sensorApplied_ = trigger_;
}

void Collider::DestroyFixtures(detail::PhysicsState& physics) {
    if (ownBody_) {
        // Takes its fixtures with it.
        physics.world->DestroyBody(ownBody_);
        ownBody_ = nullptr;
    } else if (shared_) {
        for (b2Fixture* f : fixtures_) shared_->body->DestroyFixture(f);
    } else if (body_ && body_->body_) {
        for (b2Fixture* f : fixtures_) body_->body_->DestroyFixture(f);
    }
    fixtures_.clear();
}

void Collider::DropFixtures(detail::PhysicsState& physics) {
    physics.triggers.Forget(*this);
    DestroyFixtures(physics);
}

void Collider::Detach(detail::PhysicsState& physics) {
    DropFixtures(physics);
    LeaveRoot(physics);
    mover_ = false;
    if (body_) std::erase(body_->colliders_, this);
    body_ = nullptr;
    placed_ = false;
}

void Collider::LeaveRoot(detail::PhysicsState& physics) {
    if (!shared_) return;
    physics.roots.Leave(*physics.world, *shared_);
    shared_ = nullptr;
}

void Collider::Refilter() {
    for (b2Fixture* f : fixtures_) f->Refilter();
}

RigidBody* Collider::FindRunningBody() const {
    // A body that is not running is passed over, so a running one higher up can take its place.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        RigidBody* body = t->Object().Find<RigidBody>();
        if (body && body->registered_) return body;
    }
    return nullptr;
}

bool Collider::Contains(Vector2 point) const {
    // The point is in world coordinates; without fixtures the answer is false.
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(detail::ToB2(point)); });
}

}  // namespace engine
