#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/StateBehaviour.h"

namespace engine {

enum class ParameterKind { Trigger, Bool, Float };

struct AnimatorParameter {
    std::string name;
    std::int32_t id = 0;  // NameId(name)
    ParameterKind kind = ParameterKind::Trigger;
    float initial = 0;  // bools: 0 or 1
};

enum class ConditionKind { Trigger, IsTrue, IsFalse, Greater, Less };

struct TransitionCondition {
    ConditionKind kind = ConditionKind::Trigger;
    std::int32_t parameter = 0;
    float threshold = 0;  // for Greater and Less
};

// A named moment of a state's clip; the animator raises its id when play passes it.
struct AnimationMark {
    float time = 0;
    std::string name;
    std::int32_t id = 0;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of the clip
    bool loops = false;
    std::vector<AnimationMark> marks;
    std::vector<std::function<std::unique_ptr<StateBehaviour>()>> behaviours;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;  // all must hold
    float minSeconds = 0;    // time the source state must have played
    bool atEnd = false;      // waits for the source clip's end (its first pass for loops)
    bool canEnterSelf = false;  // from any state: may restart the state it leads to
};

// An animation controller as data: parameters, states with clip lengths and marks, and
// transitions. Shared by every animator that plays it. Faulty additions are logged and left out.
class AnimatorController {
public:
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    AnimatorController& AddTrigger(std::string_view name);
    AnimatorController& AddBool(std::string_view name, bool initial = false);
    AnimatorController& AddFloat(std::string_view name, float initial = 0);

    // Returns the state's index; the first state added is where play starts.
    int AddState(std::string name, float length, bool loops);
    AnimatorController& AddMark(int state, float time, std::string_view name);
    template <typename B, typename... Args>
    AnimatorController& AddBehaviour(int state, Args... args) {
        if (!CheckState(state, "a behaviour")) return *this;
        states_[static_cast<std::size_t>(state)].behaviours.push_back(
            [args...] { return std::unique_ptr<StateBehaviour>(new B(args...)); });
        return *this;
    }
    AnimatorController& AddTransition(AnimatorTransition transition);

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    [[nodiscard]] const std::vector<AnimatorState>& States() const { return states_; }
    [[nodiscard]] const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
    // -1 when absent.
    [[nodiscard]] int StateIndex(std::string_view name) const;
    [[nodiscard]] const AnimatorParameter* FindParameter(std::int32_t id) const;

private:
    AnimatorController& AddParameter(std::string_view name, ParameterKind kind, float initial);
    bool CheckState(int state, const char* what) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace engine
