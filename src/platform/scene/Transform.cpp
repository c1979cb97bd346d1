/*
 * Keeps local placements as the source of truth and derives world placements from them on demand.
 * Setters go through MarkChanged, which marks the subtree dirty, advances its serials and tells
 * its watches; the next world read runs UpdateWorld, which climbs to the nearest clean ancestor
 * and computes back down. Watches hang in linked lists whose heads sit in one static table shared
 * by all transforms. SetParent relinks the tree, then brings the owner's scene and activity in
 * line with the new parent.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

// An axis scaled to zero has no inverse, so it gives 0 instead of infinity: (6, 5, 8) divided by
// (2, 0, 4) is (3, 0, 2).
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }

Vector3 Divide(Vector3 a, Vector3 b) { return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)}; }

}  // namespace

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkChanged();
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * rotation : rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    // Scales, then rotates, then moves; InverseTransformPoint undoes these in reverse. At x = 1
    // with scale 2 and no rotation, local 3 becomes 1 + 2 * 3 = 7, and back (7 - 1) / 2 = 3.
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    return Divide(Quaternion::Inverse(worldRotation_) * (world - worldPosition_), worldScale_);
}

void Transform::UpdateWorld() const {
    // A clean transform can be trusted without looking at its ancestors, because MarkChanged
    // dirties all descendants of whatever changed.
    if (!worldDirty_) return;
    if (parent_) {
        // The parent's cached fields are read directly below, so they must be brought up to date
        // first.
        parent_->UpdateWorld();
        worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    worldDirty_ = false;
}

void Transform::MarkChanged() {
    // The whole subtree, every time: observers compare serials without reading placements.
    worldDirty_ = true;
    ++changeSerial_;
    // Watches hear of the change before the children are marked, so TransformChanged must not rely
    // on the world placement of descendants.
    NotifyWatches();
    for (Transform* child : children_) child->MarkChanged();
}

namespace {

// The watched transforms in address order, each with the first of its watches.
struct Watched {
    const Transform* transform;
    TransformWatch* first;
};

std::vector<Watched>& WatchTable() {
    static std::vector<Watched> table;
    return table;
}

// Binary search by address. Without an entry it returns the place to insert one, so the result may
// be dereferenced only when watched_ is set. std::less gives unrelated pointers a total order,
// which a plain < does not promise.
std::vector<Watched>::iterator FindWatched(const Transform* transform) {
    auto& table = WatchTable();
    return std::lower_bound(table.begin(), table.end(), transform,
                            [](const Watched& w, const Transform* t) { return std::less<>{}(w.transform, t); });
}

}  // namespace

void Transform::NotifyWatches() {
    if (!watched_) return;
    // The next link is read after the call, so TransformChanged must not add or remove watches.
    for (TransformWatch* w = FindWatched(this)->first; w; w = w->nextWatch_) w->TransformChanged();
}

void Transform::AddWatch(TransformWatch& watch) {
    const auto at = FindWatched(this);
    if (watched_) {
        // Later watches go to the front, so the newest is told first.
        watch.nextWatch_ = at->first;
        at->first = &watch;
        return;
    }
    watch.nextWatch_ = nullptr;
    // Inserting at the found position keeps the table sorted for the binary search.
    WatchTable().insert(at, {this, &watch});
    watched_ = true;
}

void Transform::RemoveWatch(TransformWatch& watch) {
    if (!watched_) return;
    const auto at = FindWatched(this);
    // Walks the links themselves rather than the watches, so the head is unhooked the same way as
    // one further along. A watch that is not in the list changes nothing.
    for (TransformWatch** link = &at->first; *link; link = &(*link)->nextWatch_) {
        if (*link == &watch) {
            *link = watch.nextWatch_;
            watch.nextWatch_ = nullptr;
            break;
        }
    }
    if (!at->first) {
        // An entry never stays with an empty list: watched_ and the table must agree, as
        // NotifyWatches dereferences the entry unchecked.
        WatchTable().erase(at);
        watched_ = false;
    }
}

// Only unlinks, keeping the order of the remaining siblings. The cached world placement is not
// marked here; SetParent does that after relinking.
void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // A cycle would make the walks up the parents in Root and IsChildOf endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("\"" + owner_->Name() + "\" cannot be placed under its own descendant \"" +
                   parent->Object().Name() + "\"");
        return;
    }
    // Read before Detach, while the old parent still determines the world placement.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    Detach();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (keepWorld) {
        if (parent) {
            // Under a parent at x = 10 with scale 2, a child at world x = 14 gets local (14 - 10)
            // / 2 = 2.
            localPosition_ = parent->InverseTransformPoint(position);
            localRotation_ = (Quaternion::Inverse(parent->Rotation()) * rotation).Normalized();
            localScale_ = Divide(scale, parent->LossyScale());
        } else {
            localPosition_ = position;
            localRotation_ = rotation;
            localScale_ = scale;
        }
    }
    MarkChanged();

    // Unparenting leaves the object in its current scene. The scene is settled before activity is
    // checked.
    if (parent && &parent->Object().OwnerScene() != &owner_->OwnerScene()) {
        detail::Lifecycle::MoveToScene(*owner_, parent->Object().OwnerScene());
    }
    if (detail::Lifecycle::ShouldBeActiveInTree(*owner_) != owner_->IsActiveInTree()) {
        detail::Lifecycle::Refresh(*owner_);
    }
}

// Searches direct children only; the first match in sibling order wins.
Transform* Transform::FindChild(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->Object().Name() == name) return child;
    }
    return nullptr;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

int Transform::SiblingIndex() const {
    // A root gives 0, the same as a first child.
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace engine
