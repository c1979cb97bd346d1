#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;
namespace detail {
struct PhysicsState;
class TriggerTracker;
}  // namespace detail

// Moves its object under physics in the play plane. Gravity is off: the game writes
// velocities. Dynamic bodies are pushed by contacts and write their placement back into the
// transform after each step; kinematic ones follow the transform (moved by game code or
// tweens) and push dynamic ones aside. Colliders on the object and on children without a
// body of their own belong to it.
class RigidBody : public Component {
public:
    [[nodiscard]] bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    [[nodiscard]] bool IsRotationLocked() const { return rotationLocked_; }
    void SetRotationLocked(bool locked);

    // In the play plane; z is always 0.
    [[nodiscard]] Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);

    // The position keeps the transform's z.
    [[nodiscard]] Vector3 Position() const;
    // Moves at once, without sweeping through what lies between.
    void SetPosition(Vector3 position);
    [[nodiscard]] Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    // Travels to `position` during the next step, pushing what it meets; the velocity the
    // game set is back afterwards. Box2D caps travel at 2 units per step: a kinematic body
    // asked to go farther jumps the rest.
    void MoveTo(Vector3 position);

    // How far the last step carried the body (what a rider must add to stay on it).
    [[nodiscard]] Vector3 LastStepDisplacement() const { return displacement_; }

    [[nodiscard]] const std::vector<Collider*>& Colliders() const { return colliders_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class detail::TriggerTracker;

    void SyncBeforeStep(detail::PhysicsState& physics);
    void AfterStep();
    void CreateBody(detail::PhysicsState& physics);
    void WriteBack();
    bool CheckFinite(Vector3 v, const char* what) const;

    b2Body* body_ = nullptr;
    bool kinematic_ = false;
    bool rotationLocked_ = false;
    bool registered_ = false;
    Vector2 velocity_;  // held while there is no body
    std::optional<Vector3> moveTarget_;
    bool moving_ = false;  // this step's velocity is a move's, the game's is saved
    Vector2 goal_;
    Vector2 savedVelocity_;
    float savedSpin_ = 0;
    Vector2 before_;
    Vector3 displacement_;
    std::uint32_t seenTransform_ = 0;
    std::vector<Collider*> colliders_;
};

}  // namespace engine
