#pragma once

#include "platform/input/ActionMap.h"
#include "platform/input/Action.h"
#include "platform/input/InputDefinition.h"

namespace engine {

// Mirrors the game's input definition "PlayerInput", written out as code: the "Player" map
// (Jump, Restart, Slow), the "UI" map (Cancel, Navigate, Submit, Point, Click) and the control
// schemes. Each wrapper holds its own actions, bound as ActionBindings says; nothing is enabled
// until asked.
class PlayerInput {
    InputDefinition definition_{"PlayerInput"};  // first: the maps below refer into it

public:
    PlayerInput();
    ~PlayerInput();
    PlayerInput(const PlayerInput&) = delete;
    PlayerInput& operator=(const PlayerInput&) = delete;

    [[nodiscard]] InputDefinition& Definition() { return definition_; }
    void Enable() { definition_.Enable(); }
    void Disable() { definition_.Disable(); }

    struct PlayerActions {
        ActionMap& Map;
        Action& Jump;
        Action& Restart;
        Action& Slow;
        void Enable() const { Map.Enable(); }
        void Disable() const { Map.Disable(); }
    };

    struct UIActions {
        ActionMap& Map;
        Action& Cancel;
        Action& Navigate;  // button presses; the control's direction says which way
        Action& Submit;
        Action& Point;
        Action& Click;
        void Enable() const { Map.Enable(); }
        void Disable() const { Map.Disable(); }
    };

    const PlayerActions Player;
    const UIActions UI;

    // Binds every action afresh from ActionBindings::Current(); held actions are let go first.
    void Rebind();
};

namespace detail {
// Rebinds every wrapper alive, after the bindings changed.
void RebindLiveInputs();
}  // namespace detail

}  // namespace engine
