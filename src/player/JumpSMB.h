#pragma once

#include "player/BaseSMB.h"

class PlayerCharacter;

// On the jump state: a jump is under way from the state's entry, and the lock-out with it.
class JumpSMB : public BaseSMB<PlayerCharacter> {
public:
    void OnStateEnter(engine::Animator& animator) override;
    void OnStateExit(engine::Animator& animator) override;
};
