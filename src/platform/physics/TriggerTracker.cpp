/*
 * Turns the touching pairs of a physics step into enter, stay and exit hooks on components.
 * Collect gathers pairs from Box2D's contacts and from box queries around kinematic bodies, sorts
 * them by the colliders' order numbers, removes duplicates and merges the result with the sorted
 * list of the step before. Deliver then runs the hooks from the reports this leaves, so it has to
 * follow Collect. Forget may be called while Deliver is running, which is why it marks reports
 * instead of erasing them.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace engine::detail {
namespace {

constexpr std::size_t kReservedPairs = 256;

}  // namespace

TriggerTracker::TriggerTracker() {
    previous_.reserve(kReservedPairs);
    current_.reserve(kReservedPairs);
    // Twice as many reports as pairs: if no pair survives the step, 256 old pairs give 256 exits
    // and 256 new ones give 256 enters.
    reports_.reserve(2 * kReservedPairs);
}

// Expects at least one sensor among the two. The result does not depend on the argument order:
// with sensors of order 7 and 3, the one of order 3 becomes the trigger either way.
void TriggerTracker::Add(b2Fixture* a, b2Fixture* b) {
    Collider* ca = ColliderOf(a);
    Collider* cb = ColliderOf(b);
    // Of two triggers, the older one is the trigger of the pair.
    if (!a->IsSensor() || (b->IsSensor() && cb->order_ < ca->order_)) std::swap(ca, cb);
    current_.push_back({ca, cb, ca->order_, cb->order_});
}

class TriggerTracker::OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(TriggerTracker& tracker, b2Fixture& fixture, b2ContactFilter& filter)
        : tracker_(tracker), fixture_(fixture), filter_(filter) {}

    bool ReportFixture(b2Fixture* other) override {
        constexpr bool kGoOn = true;
        const b2Body* body = fixture_.GetBody();
        const b2Body* otherBody = other->GetBody();
        // Pairs with a dynamic body are Box2D's own contacts.
        if (otherBody == body || otherBody->GetType() == b2_dynamicBody) return kGoOn;
        if (!fixture_.IsSensor() && !other->IsSensor()) return kGoOn;
        if (!filter_.ShouldCollide(&fixture_, other)) return kGoOn;
        if (b2TestOverlap(fixture_.GetShape(), 0, other->GetShape(), 0, body->GetTransform(), otherBody->GetTransform())) {
            tracker_.Add(&fixture_, other);
        }
        return kGoOn;
    }

private:
    TriggerTracker& tracker_;
    b2Fixture& fixture_;
    b2ContactFilter& filter_;
};

void TriggerTracker::CollectKinematicOverlaps(PhysicsState& physics) {
    for (const RigidBody* body : physics.bodies) {
        if (!body->kinematic_ || !body->body_) continue;
        // Two kinematic bodies find each other, so their pair is added once from each side. Add
        // orders both alike, and the duplicate goes in Collect.
        for (b2Fixture* f = body->body_->GetFixtureList(); f; f = f->GetNext()) {
            OverlapQuery query(*this, *f, physics.filter);
            physics.world->QueryAABB(&query, f->GetAABB(0));
        }
    }
}

void TriggerTracker::Collect(PhysicsState& physics) {
    current_.clear();
    for (b2Contact* contact = physics.world->GetContactList(); contact; contact = contact->GetNext()) {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (contact->IsTouching() && (a->IsSensor() || b->IsSensor())) Add(a, b);
    }
    CollectKinematicOverlaps(physics);
    // Sorting by order numbers rather than pointers keeps the sequence of reports independent of
    // where the colliders lie in memory.
    const auto key = [](const Pair& p) { return std::tie(p.triggerOrder, p.otherOrder); };
    const auto less = [&](const Pair& x, const Pair& y) { return key(x) < key(y); };
    std::sort(current_.begin(), current_.end(), less);
    // A capsule touches a trigger with up to three fixtures: one pair.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [&](const Pair& x, const Pair& y) { return key(x) == key(y); }),
                   current_.end());

    reports_.clear();
    auto old = previous_.begin();
    auto now = current_.begin();
    // A merge of two sorted lists. With (1,2),(3,4) before and (3,4),(5,6) now, it reports exit
    // for (1,2), stay for (3,4) and enter for (5,6).
    while (old != previous_.end() || now != current_.end()) {
        if (now == current_.end() || (old != previous_.end() && less(*old, *now))) {
            reports_.push_back({Kind::Exit, old->trigger, old->other, false});
            ++old;
        } else if (old == previous_.end() || less(*now, *old)) {
            reports_.push_back({Kind::Enter, now->trigger, now->other, false});
            ++now;
        } else {
            reports_.push_back({Kind::Stay, now->trigger, now->other, false});
            ++old;
            ++now;
        }
    }
    // This step's sorted pairs become the base of the next comparison; the old buffer keeps its
    // capacity for the next Collect.
    previous_.swap(current_);
}

void TriggerTracker::Deliver() {
    // By index: hooks may forget colliders, which marks reports but never removes them.
    for (std::size_t i = 0; i < reports_.size(); ++i) {
        Collider& trigger = *reports_[i].trigger;
        Collider& other = *reports_[i].other;
        DeliverTo(i, trigger.Object(), other);
        // A collider may sit on a different object than its body. Both objects hear of the pair,
        // but one that is both hears of it only once.
        if (trigger.body_ && &trigger.body_->Object() != &trigger.Object()) DeliverTo(i, trigger.body_->Object(), other);
        DeliverTo(i, other.Object(), trigger);
        if (other.body_ && &other.body_->Object() != &other.Object()) DeliverTo(i, other.body_->Object(), trigger);
    }
    reports_.clear();
}

void TriggerTracker::DeliverTo(std::size_t report, SceneObject& object, Collider& about) {
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        // A hook may have disabled either collider: the rest of the report is dropped.
        if (reports_[report].dropped) return;
        Component& c = *components[i];
        if (!c.IsRunning()) continue;
        switch (reports_[report].kind) {
            case Kind::Enter: c.OnTriggerEnter(about); break;
            case Kind::Stay: c.OnTriggerStay(about); break;
            case Kind::Exit: c.OnTriggerExit(about); break;
        }
    }
}

// A pair erased here reads as new if the colliders still touch at the next Collect, giving an
// enter rather than a stay. Erasing keeps previous_ sorted, as the merge needs, and current_ can
// be left alone because Collect clears it first.
void TriggerTracker::Forget(const Collider& collider) {
    const auto involves = [&](const auto& entry) { return entry.trigger == &collider || entry.other == &collider; };
    std::erase_if(previous_, involves);
    for (Report& r : reports_) r.dropped = r.dropped || involves(r);
}

void TriggerTracker::Clear() {
    previous_.clear();
    current_.clear();
    reports_.clear();
}

}  // namespace engine::detail
