#include "objects/BoxSqueeze.h"

#include <array>
#include <cmath>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayHit.h"
#include "platform/physics/RigidBody.h"
#include "player/PlayerCharacter.h"

namespace {

// How close counts as touching; Box2D leaves bodies a hair apart.
constexpr float kContact = 0.05f;

}  // namespace

bool IsSqueezed(const engine::Collider& box, engine::Vector3 step, const PlayerCharacter& her) {
    const engine::CapsuleCollider* capsule = her.Collider();
    const engine::RigidBody* body = her.Rigidbody();
    const engine::Vector3 way{step.x, step.y, 0};
    const float length = way.Length();
    if (!capsule || !body || length < 1e-5f) return false;
    const engine::Vector3 u = way * (1 / length);
    const engine::Vector3 centre = body->Position() + capsule->Centre();
    // Her extent along the box's way: her radius sideways, half her height up or down.
    const float reach = std::fabs(u.x) * capsule->Radius() + std::fabs(u.y) * capsule->Height() * 0.5f;
    std::array<engine::RayHit, 1> hit{};
    const engine::LayerMask solid = engine::CollisionMatrix::GroundMask();
    if (engine::PhysicsWorld::Raycast(centre, u * -1.0f, reach + length + kContact, hit, solid, false) == 0 ||
        hit[0].collider != &box) {
        return false;
    }
    return engine::PhysicsWorld::Raycast(centre, u, reach + kContact, hit, solid, false) > 0 && hit[0].collider != &box;
}
