#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace engine {

// Plays an animator controller: holds the parameter values, the current state and its time,
// and each frame (in game time) takes at most one transition, telling the states' behaviours,
// and raises the marks play passes. A state's marks at time 0 are raised as it is entered.
// Animators advance in the frame's animation pass, after the routines, in creation order.
// Setting or reading a parameter the controller lacks is a logged error and does nothing.
class Animator : public Component {
public:
    // Starts over in the controller's first state, entered on the next advance.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const AnimatorController* Controller() const { return controller_.get(); }

    void SetTrigger(std::int32_t id);
    void ResetTrigger(std::int32_t id);
    void SetBool(std::int32_t id, bool value);
    void SetFloat(std::int32_t id, float value);
    [[nodiscard]] bool GetBool(std::int32_t id) const;
    [[nodiscard]] float GetFloat(std::int32_t id) const;
    [[nodiscard]] bool IsTriggerSet(std::int32_t id) const;

    // -1 before the first advance or without a controller.
    [[nodiscard]] int CurrentState() const { return current_; }
    [[nodiscard]] bool IsInState(std::string_view name) const;
    [[nodiscard]] float StateSeconds() const { return elapsed_; }

    // The behaviours of every state of type T, in state order.
    template <typename T>
    void ForEachBehaviour(const auto& visit) const {
        for (const auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.behaviour.get())) visit(*t);
        }
    }

    // Raised with a mark's id as play passes it.
    Event<std::int32_t> OnMark;

    Animator();
    ~Animator() override;

    // The animation pass advances by the frame's game time.
    void Advance(float seconds);

protected:
    void OnFirstFrame() override;

private:
    struct Value {
        std::int32_t id;
        ParameterKind kind;
        float value;
    };
    struct OwnedBehaviour {
        int state;
        std::unique_ptr<StateBehaviour> behaviour;
    };

    Value* Find(std::int32_t id, ParameterKind kind, const char* use);
    const Value* Find(std::int32_t id, ParameterKind kind, const char* use) const;
    bool Holds(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    void Enter(int state);
    void RaiseMarks(float from, float to, bool includeFrom);
    static void AdvanceAll();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<OwnedBehaviour> behaviours_;
    int current_ = -1;
    float clipTime_ = 0;
    float elapsed_ = 0;
    bool started_ = false;  // had its first-frame hook, as frame hooks need
};

}  // namespace engine
