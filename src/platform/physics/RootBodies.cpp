/*
 * Keeps one static Box2D body per hierarchy root, counted by its users: the first Join makes it,
 * later ones share it, and the Leave that brings the count to zero destroys it. Follow moves the
 * body after its root and marks the changes that a rigid move of the body cannot express.
 */
#include "platform/physics/RootBodies.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsState.h"
#include "platform/scene/Transform.h"

namespace engine::detail {
namespace {

// Turned about z only: moving such a root in the play plane moves its colliders rigidly.
bool IsTwist(Quaternion q) { return q.x == 0 && q.y == 0; }

}  // namespace

RootBody* RootBodies::Find(const Transform& root) const {
    for (const auto& entry : entries_) {
        if (entry->root == &root) return entry.get();
    }
    return nullptr;
}

RootBody& RootBodies::Join(b2World& world, Transform& root) {
    if (RootBody* entry = Find(root)) {
        // The root may have moved since the last user looked, so the body catches up before it is
        // shared.
        Follow(*entry);
        ++entry->users;
        return *entry;
    }
    auto entry = std::make_unique<RootBody>();
    entry->root = &root;
    entry->users = 1;
    entry->pose = PlanePose::Of(root);
    entry->seenSerial = root.ChangeSerial();
    entry->bentSerial = root.ChangeSerial();
    entry->rotation = root.Rotation();
    entry->scale = root.LossyScale();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(entry->pose.position);
    def.angle = entry->pose.angle;
    entry->body = world.CreateBody(&def);
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

void RootBodies::Leave(b2World& world, RootBody& entry) {
    if (--entry.users > 0) return;
    world.DestroyBody(entry.body);
    // This frees the entry itself, so the caller's reference is dead afterwards.
    std::erase_if(entries_, [&](const auto& e) { return e.get() == &entry; });
}

void RootBodies::Follow(RootBody& entry) {
    const Transform& root = *entry.root;
    if (root.ChangeSerial() == entry.seenSerial) return;
    entry.seenSerial = root.ChangeSerial();
    const Quaternion rotation = root.Rotation();
    const Vector3 scale = root.LossyScale();
    // A turn from 0 to 90 degrees about z is rigid; a new tilt about x or a scale going from 1 to
    // 2 is not. A tilted root still passes while its rotation stays equal, as it has then only
    // moved.
    const bool rigid =
        scale == entry.scale && (rotation == entry.rotation || (IsTwist(rotation) && IsTwist(entry.rotation)));
    if (!rigid) entry.bentSerial = entry.seenSerial;
    entry.rotation = rotation;
    entry.scale = scale;
    const PlanePose pose = PlanePose::Of(root);
    // A placement that is not finite takes the colliders out of play; the body stays.
    if (!pose.IsFinite() || pose.SameAs(entry.pose)) return;
    entry.pose = pose;
    entry.body->SetTransform(ToB2(pose.position), pose.angle);
}

}  // namespace engine::detail
