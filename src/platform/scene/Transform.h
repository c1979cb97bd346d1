#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class SceneObject;
namespace detail {
struct Lifecycle;
}

// Told when its transform or an ancestor changes, or its object's layer, so an observer (a
// collider) needs no visit to find out what did not change.
class TransformWatch {
public:
    virtual void TransformChanged() = 0;

protected:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    virtual ~TransformWatch() = default;

private:
    friend class Transform;
    TransformWatch* nextWatch_ = nullptr;
};

// Placement of a scene object: local position, rotation and scale relative to the parent.
// World placement is derived and cached until this transform or an ancestor changes.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] SceneObject& Object() const { return *owner_; }

    [[nodiscard]] Vector3 LocalPosition() const { return localPosition_; }
    [[nodiscard]] Quaternion LocalRotation() const { return localRotation_; }
    [[nodiscard]] Vector3 LocalScale() const { return localScale_; }
    [[nodiscard]] Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    [[nodiscard]] Vector3 Position() const;
    [[nodiscard]] Quaternion Rotation() const;
    [[nodiscard]] Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    // Scale in world space, ignoring the shear a rotated non-uniform parent would add.
    [[nodiscard]] Vector3 LossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
    [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(Rotation()) * world;
    }
    [[nodiscard]] Vector3 Right() const { return Rotation() * Vector3::Right(); }
    [[nodiscard]] Vector3 Up() const { return Rotation() * Vector3::Up(); }
    [[nodiscard]] Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    [[nodiscard]] Transform* Parent() const { return parent_; }
    // With keepWorld the world placement stays and the local one is recomputed; without it
    // the local placement stays. Parenting into another scene moves the object there.
    void SetParent(Transform* parent, bool keepWorld = true);
    [[nodiscard]] const std::vector<Transform*>& Children() const { return children_; }
    [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
    [[nodiscard]] Transform& Child(std::size_t index) const { return *children_.at(index); }
    [[nodiscard]] Transform* FindChild(std::string_view name) const;
    [[nodiscard]] Transform& Root();
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] int SiblingIndex() const;

    // Moves on whenever this transform or an ancestor changes, so observers (physics bodies)
    // can tell whether they must follow.
    [[nodiscard]] std::uint32_t ChangeSerial() const { return changeSerial_; }
    // A watch is told of every later change until it is removed; it must be removed before
    // either side goes away.
    void AddWatch(TransformWatch& watch);
    void RemoveWatch(TransformWatch& watch);

private:
    friend class SceneObject;
    friend struct detail::Lifecycle;
    void MarkChanged();
    void NotifyWatches();
    void UpdateWorld() const;
    void Detach();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_ = Vector3::One();

    mutable bool worldDirty_ = true;
    bool watched_ = false;  // its watches are listed aside: most transforms have none
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_ = Vector3::One();
    std::uint32_t changeSerial_ = 0;
};

}  // namespace engine
