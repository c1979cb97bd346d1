#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class b2Fixture;

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace engine::detail {

struct PhysicsState;

// Trigger reports by diffing the touching (trigger, collider) pairs of this step against the
// last step's. Pairs are keyed by collider, not fixture, so rebuilding a shape never reads as
// leaving and coming back. Reuses its buffers: steady steps allocate nothing.
class TriggerTracker {
public:
    TriggerTracker();

    void Collect(PhysicsState& physics);
    // Runs the hooks of the reports collected last. Hooks may disable colliders: their
    // remaining reports are dropped.
    void Deliver();
    // Forgets a collider's pairs and pending reports without any exit.
    void Forget(const Collider& collider);
    void Clear();

private:
    enum class Kind { Enter, Stay, Exit };
    struct Pair {
        Collider* trigger;
        Collider* other;
        std::uint64_t triggerOrder;
        std::uint64_t otherOrder;
    };
    struct Report {
        Kind kind;
        Collider* trigger;
        Collider* other;
        bool dropped;
    };

    // Box2D makes no contacts between bodies of which none is dynamic; a kinematic body's
    // overlaps with triggers (or a kinematic trigger's) are queried instead.
    void CollectKinematicOverlaps(PhysicsState& physics);
    class OverlapQuery;
    void Add(b2Fixture* a, b2Fixture* b);
    void DeliverTo(std::size_t report, SceneObject& object, Collider& about);

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Report> reports_;
};

}  // namespace engine::detail
