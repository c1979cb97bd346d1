/*
 * Mirrors the animator's jump state onto the bound player character; leaving clears the jump flag
 * but not the just-jumped one.
 */
#include "player/JumpSMB.h"

#include "player/PlayerCharacter.h"

void JumpSMB::OnStateEnter(engine::Animator&) {
    if (PlayerCharacter* target = _target.Get()) {
        target->SetNowJustJump(true);
        target->SetNowJump(true);
    }
}

void JumpSMB::OnStateExit(engine::Animator&) {
    if (PlayerCharacter* target = _target.Get()) target->SetNowJump(false);
}
