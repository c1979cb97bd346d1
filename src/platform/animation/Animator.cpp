/*
 * Plays a controller's states on many animators from one animation pass. For each started, running
 * animator the pass advances the clip time, raises the marks crossed and then takes at most one
 * transition. Parameter values, behaviours and times belong to the animator, while the controller
 * is shared and read-only. Set the controller before any parameter, because SetController rebuilds
 * the values from their initial ones.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

// Every animator in creation order; null where one was destroyed, until the pass compacts.
std::vector<Animator*>& All() {
    static std::vector<Animator*> all;
    return all;
}

}  // namespace

Animator::Animator() {
    // The static makes the first animator register the pass and later ones skip it.
    [[maybe_unused]] static const int kPass = Engine::AddSystem(FramePhase::Animation, &Animator::AdvanceAll);
    All().push_back(this);
}

// Leaves a null instead of erasing, so an animator destroyed by a handler during the pass does not
// shift the indexes still to be visited.
Animator::~Animator() { std::replace(All().begin(), All().end(), static_cast<Animator*>(this), static_cast<Animator*>(nullptr)); }

void Animator::OnFirstFrame() { started_ = true; }

void Animator::AdvanceAll() {
    // By index and up to the count at the start: animators made meanwhile run from the next pass.
    auto& all = All();
    const std::size_t count = all.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = all[i];
        if (a && a->started_ && a->IsRunning()) a->Advance(Time::FrameSeconds());
    }
    std::erase(all, nullptr);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    behaviours_.clear();
    // No state is entered yet; the next Advance enters state 0 and runs its enter behaviours.
    current_ = -1;
    clipTime_ = elapsed_ = 0;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->Parameters()) values_.push_back({p.id, p.kind, p.initial});
    const auto& states = controller_->States();
    for (std::size_t i = 0; i < states.size(); ++i) {
        // The factories run for each animator, and the index ties a behaviour to the state whose
        // enter and exit it hears.
        for (const auto& make : states[i].behaviours) behaviours_.push_back({static_cast<int>(i), make()});
    }
}

Animator::Value* Animator::Find(std::int32_t id, ParameterKind kind, const char* use) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->Find(id, kind, use));
}

const Animator::Value* Animator::Find(std::int32_t id, ParameterKind kind, const char* use) const {
    for (const Value& v : values_) {
        // Both id and kind must match. On a miss the callers drop the write, or read false or 0.
        if (v.id == id && v.kind == kind) return &v;
    }
    Log::Error(std::string("Animator on \"") + Object().Name() + "\": " + use + " of parameter " + std::to_string(id) +
               ", which its controller lacks or has of another kind");
    return nullptr;
}

void Animator::SetTrigger(std::int32_t id) {
    if (Value* v = Find(id, ParameterKind::Trigger, "set trigger")) v->value = 1;
}

void Animator::ResetTrigger(std::int32_t id) {
    if (Value* v = Find(id, ParameterKind::Trigger, "reset trigger")) v->value = 0;
}

void Animator::SetBool(std::int32_t id, bool value) {
    if (Value* v = Find(id, ParameterKind::Bool, "set bool")) v->value = value ? 1.0f : 0.0f;
}

void Animator::SetFloat(std::int32_t id, float value) {
    // NaN compares false with everything, so neither a Greater nor a Less condition could hold on
    // it.
    if (!std::isfinite(value)) {
        Log::Error("Animator on \"" + Object().Name() + "\": a float parameter cannot take a value that is not finite");
        return;
    }
    if (Value* v = Find(id, ParameterKind::Float, "set float")) v->value = value;
}

bool Animator::GetBool(std::int32_t id) const {
    const Value* v = Find(id, ParameterKind::Bool, "read bool");
    return v && v->value != 0;
}

float Animator::GetFloat(std::int32_t id) const {
    const Value* v = Find(id, ParameterKind::Float, "read float");
    return v ? v->value : 0.0f;
}

bool Animator::IsTriggerSet(std::int32_t id) const {
    const Value* v = Find(id, ParameterKind::Trigger, "read trigger");
    return v && v->value != 0;
}

bool Animator::IsInState(std::string_view name) const {
    return controller_ && current_ >= 0 && controller_->States()[static_cast<std::size_t>(current_)].name == name;
}

void Animator::Advance(float seconds) {
    if (!controller_ || controller_->States().empty()) return;
    if (current_ < 0) Enter(0);
    // Looked up after the possible Enter above, when current_ is a valid index.
    const AnimatorState& state = controller_->States()[static_cast<std::size_t>(current_)];
    const float from = clipTime_;
    elapsed_ += seconds;
    clipTime_ += seconds;
    if (clipTime_ >= state.length && state.loops) {
        // Every pass over the clip raises its marks, however many wraps one step holds.
        const int entered = current_;
        const float length = state.length;
        const float rest = std::fmod(clipTime_, length);
        // With length 1, a step of 2.5 from 0.75 reaches 3.25: rest is 0.25 and wraps is 3. That
        // raises the marks after 0.75 up to 1, two full passes, then 0 to 0.25. Rounding absorbs
        // float error in the division.
        const float wraps = std::round((clipTime_ - rest) / length);
        RaiseMarks(from, length, false);
        for (float w = 1; w < wraps && current_ == entered; ++w) RaiseMarks(0, length, true);
        // If a handler has changed the state, clipTime_ belongs to the new one and must not be
        // overwritten with rest.
        if (current_ == entered) {
            clipTime_ = rest;
            RaiseMarks(0, clipTime_, true);
        }
    } else {
        // The clip stops at its end while elapsed_ keeps counting, so timed transitions can still
        // come due.
        clipTime_ = std::min(clipTime_, state.length);
        RaiseMarks(from, clipTime_, false);
    }
    // List order is priority: the first transition that holds wins, and the others wait for a
    // later step.
    for (const AnimatorTransition& t : controller_->Transitions()) {
        if (Holds(t)) {
            Take(t);
            break;
        }
    }
}

bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.from == AnimatorTransition::kAnyState) {
        if (t.to == current_ && !t.canEnterSelf) return false;
    } else if (t.from != current_) {
        return false;
    }
    if (elapsed_ < t.minSeconds) return false;
    // Uses elapsed_, which does not wrap: in a looping state of length 2 this passes from 2
    // seconds on, not just at the moment of wrapping.
    if (t.atEnd && elapsed_ < controller_->States()[static_cast<std::size_t>(current_)].length) return false;
    for (const TransitionCondition& c : t.conditions) {
        const Value* v = nullptr;
        for (const Value& candidate : values_) {
            if (candidate.id == c.parameter) v = &candidate;
        }
        if (!v) return false;
        // Both comparisons are strict, so a value equal to the threshold satisfies neither Greater
        // nor Less.
        const bool holds = c.kind == ConditionKind::Trigger || c.kind == ConditionKind::IsTrue ? v->value != 0
                           : c.kind == ConditionKind::IsFalse                                  ? v->value == 0
                           : c.kind == ConditionKind::Greater                                  ? v->value > c.threshold
                                                                                               : v->value < c.threshold;
        if (!holds) return false;
    }
    return true;
}

void Animator::Take(const AnimatorTransition& t) {
    // Triggers are cleared before the exit and enter behaviours run, so one set by a behaviour
    // survives for a later step.
    for (const TransitionCondition& c : t.conditions) {
        if (c.kind != ConditionKind::Trigger) continue;
        for (Value& v : values_) {
            if (v.id == c.parameter) v.value = 0;  // a trigger is used up by the transition it fires
        }
    }
    // Exit behaviours run while current_ still names the state being left.
    for (const OwnedBehaviour& b : behaviours_) {
        if (b.state == current_) b.behaviour->OnStateExit(*this);
    }
    Enter(t.to);
}

void Animator::Enter(int state) {
    current_ = state;
    clipTime_ = elapsed_ = 0;
    for (const OwnedBehaviour& b : behaviours_) {
        if (b.state == state) b.behaviour->OnStateEnter(*this);
    }
    // Later steps leave out their starting time, so marks at exactly 0 have to be raised on entry.
    RaiseMarks(0, 0, true);
}

void Animator::RaiseMarks(float from, float to, bool includeFrom) {
    // A behaviour or mark handler may change the state; marks of the state left are not raised.
    const int state = current_;
    for (const AnimationMark& m : controller_->States()[static_cast<std::size_t>(state)].marks) {
        if (current_ != state) return;
        // Leaving out the start keeps a mark on a step boundary from sounding twice: a mark at 0.5
        // is raised by the step from 0 to 0.5, not by the one from 0.5 to 1. After a wrap the
        // start is included, so marks at 0 are raised again.
        const bool after = includeFrom ? m.time >= from : m.time > from;
        if (after && m.time <= to) OnMark.Raise(m.id);
    }
}

}  // namespace engine
