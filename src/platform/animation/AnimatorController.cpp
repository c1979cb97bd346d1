/*
 * Fills in an animation controller step by step and checks each addition against what is already
 * there. Parameters and states must therefore be added before the marks and transitions that refer
 * to them. States are known by their index, which stays valid because they are only ever appended.
 * A refused addition is logged and the chain of calls goes on, so a faulty controller still loads
 * with the rest of its data.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/NameId.h"

namespace engine {

AnimatorController& AnimatorController::AddTrigger(std::string_view name) {
    return AddParameter(name, ParameterKind::Trigger, 0);
}

AnimatorController& AnimatorController::AddBool(std::string_view name, bool initial) {
    return AddParameter(name, ParameterKind::Bool, initial ? 1.0f : 0.0f);
}

AnimatorController& AnimatorController::AddFloat(std::string_view name, float initial) {
    return AddParameter(name, ParameterKind::Float, initial);
}

AnimatorController& AnimatorController::AddParameter(std::string_view name, ParameterKind kind, float initial) {
    // Duplicates are found by id alone, so a second definition is refused even when its kind
    // differs, and the first keeps its initial value.
    const std::int32_t id = NameId(name);
    if (FindParameter(id)) {
        Log::Error("Animator controller \"" + name_ + "\": parameter \"" + std::string(name) +
                   "\" is already defined; the second is left out");
        return *this;
    }
    parameters_.push_back({std::string(name), id, kind, initial});
    return *this;
}

int AnimatorController::AddState(std::string name, float length, bool loops) {
    // Written as a negated test so that NaN, which fails every comparison, is replaced too.
    if (!(length > 0)) {
        Log::Error("Animator controller \"" + name_ + "\": state \"" + name + "\" needs a positive length; 1 s is used");
        length = 1;
    }
    states_.push_back({std::move(name), length, loops, {}, {}});
    return static_cast<int>(states_.size()) - 1;
}

AnimatorController& AnimatorController::AddMark(int state, float time, std::string_view name) {
    if (!CheckState(state, "a mark")) return *this;
    AnimatorState& s = states_[static_cast<std::size_t>(state)];
    // The clamp needs a length of at least 0, which AddState ensures. In a 2 s state, a mark at
    // 2.5 moves to 2 and one at -0.1 to 0.
    const float clamped = std::clamp(time, 0.0f, s.length);
    if (clamped != time) {
        Log::Warning("Animator controller \"" + name_ + "\": mark \"" + std::string(name) + "\" lies outside state \"" +
                     s.name + "\"; moved to its edge");
    }
    s.marks.push_back({clamped, std::string(name), NameId(name)});
    // Marks stay in time order; the stable sort keeps those at equal times in the order they were
    // added.
    std::stable_sort(s.marks.begin(), s.marks.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    const bool fromOk = transition.from == AnimatorTransition::kAnyState ||
                        (transition.from >= 0 && transition.from < static_cast<int>(states_.size()));
    // CheckState logs a bad target itself. When both ends are bad, the short circuit skips it and
    // only the source is reported.
    if (!fromOk || !CheckState(transition.to, "a transition")) {
        if (!fromOk) Log::Error("Animator controller \"" + name_ + "\": a transition leaves an unknown state; left out");
        return *this;
    }
    for (const TransitionCondition& c : transition.conditions) {
        const AnimatorParameter* p = FindParameter(c.parameter);
        // Greater and Less fall through to the last branch and need a float.
        const bool fits = p && (c.kind == ConditionKind::Trigger      ? p->kind == ParameterKind::Trigger
                                : c.kind == ConditionKind::IsTrue ||
                                        c.kind == ConditionKind::IsFalse ? p->kind == ParameterKind::Bool
                                                                         : p->kind == ParameterKind::Float);
        if (!fits) {
            Log::Error("Animator controller \"" + name_ +
                       "\": a transition tests a parameter that is missing or of another kind; left out");
            // One bad condition drops the whole transition: without that condition it could be
            // taken too readily.
            return *this;
        }
    }
    transitions_.push_back(std::move(transition));
    return *this;
}

int AnimatorController::StateIndex(std::string_view name) const {
    // Names are not kept unique, so the first state with the name wins.
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(std::int32_t id) const {
    for (const AnimatorParameter& p : parameters_) {
        // Points into the vector, so adding another parameter may invalidate it.
        if (p.id == id) return &p;
    }
    return nullptr;
}

bool AnimatorController::CheckState(int state, const char* what) const {
    if (state >= 0 && state < static_cast<int>(states_.size())) return true;
    Log::Error("Animator controller \"" + name_ + "\": " + what + " names an unknown state; left out");
    return false;
}

}  // namespace engine
