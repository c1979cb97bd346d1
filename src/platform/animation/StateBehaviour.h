#pragma once

namespace engine {

class Animator;

// Code attached to a state of an animator controller: told when the state is entered and left.
// Every animator makes its own copies, so a behaviour may hold per-character state.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator&) {}
    virtual void OnStateExit(Animator&) {}
};

}  // namespace engine
