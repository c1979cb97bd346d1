#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PlanePose.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class b2Body;
class b2Fixture;

namespace engine {

class RigidBody;
class PhysicsWorld;
namespace detail {
struct PhysicsState;
struct RootBody;
class TriggerTracker;
class RayCollector;
class OutlineDrawer;
}  // namespace detail

// Receives the primitive shapes a collider is made of, already placed in the frame the world
// builds it in.
class ShapeSink {
public:
    virtual ~ShapeSink() = default;
    virtual void Box(Vector2 centre, Vector2 halfSize, float angle) = 0;
    virtual void Circle(Vector2 centre, float radius) = 0;
    virtual void Triangle(Vector2 a, Vector2 b, Vector2 c) = 0;
};

// A shape in the play plane with a depth along z. It belongs to the nearest running rigid
// body on its object or above it, else it stands still by itself. Changes made here or to the
// object's transform, layer or activity reach the world before its next step.
//
// Placement: the object's position, its scale and its rotation about z apply. Rotations about
// x and y are ignored, so flipping or tilting an object never changes its footprint; the depth
// is the object's z plus the scaled centre z.
class Collider : public Component, private TransformWatch {
public:
    [[nodiscard]] bool IsTrigger() const { return trigger_; }
    // Takes effect from the next step.
    void SetTrigger(bool trigger);
    [[nodiscard]] const std::string& Tag() const;
    [[nodiscard]] int Layer() const;
    [[nodiscard]] RigidBody* AttachedBody() const { return body_; }

    // The z range the collider occupies, as of the last step: colliders whose ranges do not
    // overlap never touch.
    [[nodiscard]] float DepthCentre() const { return depthCentre_; }
    [[nodiscard]] float HalfDepth() const { return halfDepth_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // A dimension changed: the shapes are rebuilt before the next step.
    void ShapeChanged();
    // Emits the shapes. Shapes scaled down to nothing are left out by the world.
    virtual void Describe(const ShapeFrame& frame, ShapeSink& sink) const = 0;
    // The shape's centre along z in the object's own coordinates.
    [[nodiscard]] virtual float LocalCentreZ() const = 0;
    [[nodiscard]] virtual float HalfDepthAtScale(Vector3 scale) const = 0;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class detail::TriggerTracker;
    friend class detail::RayCollector;
    friend class detail::OutlineDrawer;

    void TransformChanged() override { Queue(); }
    // Up for the next step's sync; only queued colliders are visited.
    void Queue();
    void SyncBeforeStep(detail::PhysicsState& physics);
    void Place(detail::PhysicsState& physics);
    void Build(detail::PhysicsState& physics);
    // Fixtures go away and touching pairs are forgotten without exit reports.
    void DropFixtures(detail::PhysicsState& physics);
    void DestroyFixtures(detail::PhysicsState& physics);
    void Detach(detail::PhysicsState& physics);
    void LeaveRoot(detail::PhysicsState& physics);
    void Refilter();
    [[nodiscard]] RigidBody* FindRunningBody() const;
    [[nodiscard]] bool Contains(Vector2 point) const;

    bool trigger_ = false;
    bool registered_ = false;
    bool queued_ = false;
    bool shapeDirty_ = true;
    bool sensorApplied_ = false;
    std::uint64_t order_ = 0;  // registration order: keeps reports reproducible
    RigidBody* body_ = nullptr;
    // Without a rigid body a collider stands on its root's shared body; one that moved on its
    // own since it was placed (a piece a game routine slides) gets a static body of its own,
    // which follows it without rebuilding.
    detail::RootBody* shared_ = nullptr;
    std::uint32_t seenRootSerial_ = 0;
    bool mover_ = false;
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::uint32_t seenTransform_ = 0;
    std::uint32_t seenBodySet_ = 0;
    bool placed_ = false;
    bool outOfPlay_ = false;  // its placement is not finite: reported once, retried each step
    ShapeFrame frame_;
    PlanePose ownPose_;
    float depthCentre_ = 0;
    float halfDepth_ = 0;
    int layer_ = 0;
};

}  // namespace engine
