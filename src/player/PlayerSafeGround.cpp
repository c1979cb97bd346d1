// The safe-ground assist: a death zone sets her back on ground she stood on, at once.
#include "core/GameManager.h"
#include "objects/Dash.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Routine.h"
#include "player/PlayerCharacter.h"

namespace {

constexpr int kBlinks = 4;
constexpr float kBlinkSeconds = 0.08f;

}  // namespace

void PlayerCharacter::RememberSafeGround() {
    // A moving box or a trigger ground moves on or gives way; a jump's first step has left.
    if (!_isGrounded || _nowInFly || _nowJustJump || _currentMovingBox || _nowOnTriggerGround) return;
    _safeGround.Remember(_rigidbody->Position(), _isFaceLeft);
}

bool PlayerCharacter::SetBackToSafeGround() {
    const auto spot = _safeGround.SetBackSpot();
    if (!spot || _nowInFly || !_rigidbody) return false;
    if (Dash* dash = _currentDash.Get()) {
        dash->ResetSpeed(0);
        SetCurrentDash(nullptr);
    }
    if (_currentMovingBox) SetCurrentMovingBox(nullptr);
    _rigidbody->SetPosition(spot->position);
    _rigidbody->SetVelocity({0, 0, 0});
    _ySpeed = 0;
    _internalSpeed = 0;
    _currentJumpCount = 0;
    SetIsFaceLeft(spot->faceLeft);
    _safeGround.Forget();
    _safeGround.Remember(spot->position, spot->faceLeft);
    StopRoutine(_blinkCor);
    _blinkCor = StartRoutine(SetBackBlink());
    return true;
}

engine::Routine PlayerCharacter::SetBackBlink() {
    for (int i = 0; i < kBlinks; ++i) {
        SetVisible(false);
        co_await engine::Seconds(kBlinkSeconds);
        SetVisible(true);
        co_await engine::Seconds(kBlinkSeconds);
    }
}
