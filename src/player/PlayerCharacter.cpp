/*
 * Sets up and tears down the heroine and holds the state changes that her jump, flight and
 * physics-step code share. Creation gathers the components, base values and input handlers;
 * enabling registers her and starts input and the slow-motion budget, and disabling undoes this.
 * After that the ground probe drives SetIsGrounded, which turns a change of contact into a landing
 * or a fall, while wall hits and restarts go through SetIsFaceLeft. Boxes, dashes and feathers are
 * held as refs through setters that also update the animation flag or tint.
 */
#include "player/PlayerCharacter.h"

#include "camera/CameraSet.h"
#include "camera/CharacterTracker.h"
#include "particles/VfxCaller.h"
#include "core/CachePool.h"
#include "sound/LoopSFXPlayer.h"
#include "objects/Dash.h"
#include "objects/Feather.h"
#include "objects/MovingBox.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/input/PlayerInput.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "player/JumpSMB.h"
#include "stage/StageManager.h"

namespace {

// One flag shared by all characters. The first call also registers the reset that puts it back to
// false.
bool& InPlay() {
    static bool nowInPlay = false;
    [[maybe_unused]] static const bool kReset =
        engine::ResetRegistry::Register("PlayerCharacter::NowInPlay", [] { nowInPlay = false; });
    return nowInPlay;
}

}  // namespace

PlayerCharacter::PlayerCharacter() = default;
PlayerCharacter::~PlayerCharacter() = default;

bool PlayerCharacter::NowInPlay() { return InPlay(); }
void PlayerCharacter::SetNowInPlay(bool value) { InPlay() = value; }

// The base's registration is left out: the character registers when enabled.
void PlayerCharacter::OnCreate() {
    _rigidbody = engine::Ref<engine::RigidBody>(Object().Find<engine::RigidBody>());
    _collider = engine::Ref<engine::CapsuleCollider>(Object().Find<engine::CapsuleCollider>());
    _animator = engine::Ref<engine::Animator>(Object().Find<engine::Animator>());
    if (!_rigidbody || !_collider) {
        engine::Log::Error("PlayerCharacter on \"" + Object().Name() +
                           "\" needs a rigid body and a capsule collider on its object; it stands still");
    }
    _internalSpeed = speed;
    _originColliderHeight = _collider ? _collider->Height() : 2.0f;
    _groundRayHits = _groundGradeRayHits = _frontRayHits = _headRayHits = _footstepRayHits = _groundEdgeHits = {};
    // The top of the capsule, relative to the body: a centre at y 1 with height 2 gives y 2. It is
    // measured once at full height, so the lower capsule of a jump does not move the head ray.
    _headCheckRayStartOffset =
        _collider ? _collider->Centre() + engine::Vector3{0, _collider->Height() * 0.5f, 0} : engine::Vector3{0, 2, 0};

    _playerInput = std::make_unique<engine::PlayerInput>();
    const auto& player = _playerInput->Player;
    player.Jump.OnPerformed.Add([this](const engine::ActionContext&) { Jump(); });
    player.Restart.OnPerformed.Add([](const engine::ActionContext&) {
        if (auto* stageManager = stage::StageManager::Instance()) stageManager->Restart();
    });
    player.Slow.OnPerformed.Add([this](const engine::ActionContext&) { StartSlow(); });
    player.Slow.OnCanceled.Add([this](const engine::ActionContext&) { StopSlow(); });

    // Take-off copies this into the vertical speed and then sets it back to jumpSpeed. Left at
    // zero, the first jump would have no lift.
    _tempJumpSpeedOverride = jumpSpeed;
    if (auto* particles = movementParticle.Get()) _movementParticleColor = particles->main.startColor.min;
    // Read before any tint; the first renderer's colour stands for the whole list when the tint is
    // reset.
    if (!renderers.empty() && renderers.front()) _characterColor = renderers.front()->GetMaterial()->ColorOf("_Color");
    _leftSlowMotionTime = maxSlowMotionTime;
    // SetIsGrounded stores the new state before Land raises this event, so the handler sees her
    // grounded and restores the full height.
    OnGrounded.Add(this, &PlayerCharacter::UpdateColliderSize);
    if (auto* animator = _animator.Get()) {
        _markTicket = animator->OnMark.Add([this](std::int32_t mark) { OnAnimationMark(mark); });
    }
}

void PlayerCharacter::OnEnable() {
    // Must come before the registration below, since being unregistered is what lets the stage's
    // facing apply.
    if (auto* stageManager = stage::StageManager::Instance(); stageManager && Instance() != this) {
        SetIsFaceLeft(stageManager->StageDataCopy().playerData.isFaceLeft);
    }
    ForceInitSingleton();
    if (auto* animator = _animator.Get()) BaseSMB<PlayerCharacter>::Init(*animator, *this);
    _playerInput->Enable();
    if (_slowMotionCor.IsEmpty()) _slowMotionCor = StartRoutine(SlowMotionBudget());
    CameraSystem::CharacterTracker::Track(&GetTransform());
}

void PlayerCharacter::OnFirstFrame() {
    auto* cameraSet = CameraSystem::CameraSet::Instance();
    if (cameraSet && cameraAnchor) cameraSet->AddMember(&cameraAnchor->GetTransform(), 1, 0);
}

void PlayerCharacter::OnDisable() {
    TempSingleton::OnDisable();
    _playerInput->Disable();
    StopRoutine(_slowMotionCor);
    // OnEnable starts the budget routine only while this handle is empty, so it is cleared for the
    // next enabling.
    _slowMotionCor = {};
    // With the budget routine gone nothing else would end it: the game would stay slowed.
    StopSlow();
}

void PlayerCharacter::OnDestroy() {
    // The animator may sit elsewhere and outlive the character.
    if (auto* animator = _animator.Get()) animator->OnMark.Remove(_markTicket);
    _turnTween.Discard();
    _slowTween.Discard();
    _flyTween.Discard();
}

void PlayerCharacter::OnAnimationMark(std::int32_t mark) {
    // Jump only sets the animation trigger; the upward speed waits for this mark.
    if (mark == kMarkJumpAnimStart) OnJumpAnimStart();
    else if (mark == kMarkFootstep) PlayFootstepSound();
    else if (mark == kMarkJumpSound) PlayJumpSound();
}

void PlayerCharacter::SetIsGrounded(bool value) {
    const bool was = _isGrounded;
    _isGrounded = value;
    if (!was && value) {
        Land();
    } else if (was && !value && !_nowJustJump) {
        // Makes the next vertical step zero the speed. With gravity 15 and multiplier 0.1 she is
        // pressed down at -1.5 on the ground, and the fall would otherwise begin from that. A jump
        // is excluded, or its take-off speed would be lost.
        _justFall = true;
    }
}

void PlayerCharacter::SetIsFaceLeft(bool value) {
    // Needs a recorded front hit, so the first facing after creation raises no effect.
    if (value != _isFaceLeft && _frontRayHits[0].collider && jumpVfxCaller && frontParticlePoint) {
        jumpVfxCaller->Call(frontParticlePoint->GetTransform());
    }
    _isFaceLeft = value;
    auto* body = _rigidbody.Get();
    if (!body) return;
    // A turn still running would compete with the new one for the body's rotation.
    _turnTween.Discard();
    _turnTween = engine::Tweens::Rotation([body] { return body->Rotation(); },
                                          [body](engine::Quaternion q) { body->SetRotation(q); },
                                          engine::Quaternion::Euler(0, value ? -90.0f : 90.0f, 0), 0.5f)
                     .TieTo(_rigidbody);
}

void PlayerCharacter::SetCurrentMovingBox(MovingBox* box) {
    // A used box counts as none, and the animation flag follows the stored ref, not the argument.
    _currentMovingBox = engine::Ref<MovingBox>(box && !box->IsUsed() ? box : nullptr);
    if (auto* animator = _animator.Get()) animator->SetBool(CachePool::animParam_LoseBalance, _currentMovingBox.Get());
}

void PlayerCharacter::SetCurrentDash(Dash* dash) {
    _currentDash = engine::Ref<Dash>(dash);
    if (dash) {
        SetMovementParticleColor(dash->characterColor);
        SetCharacterColor(dash->characterColor);
    } else {
        ResetMovementParticleColor();
        ResetCharacterColor();
    }
}

void PlayerCharacter::SetCurrentFeather(Feather* feather) {
    // Tested before the ref is overwritten, so clearing twice does not replay the effect.
    if (_currentFeather && !feather && featherJumpVfx) featherJumpVfx->Object().Activate();  // the feather's end
    _currentFeather = engine::Ref<Feather>(feather);
    if (feather) {
        SetMovementParticleColor(feather->movementParticleColor);
        SetCharacterColor(feather->movementParticleColor);
        return;
    }
    if (featherSfxPlayer) featherSfxPlayer->Stop(true);
    ResetMovementParticleColor();
    ResetCharacterColor();
}

void PlayerCharacter::SetMovementParticleColor(engine::Color color) {
    // Both ends of the start colour range get the same value, giving one uniform colour.
    if (auto* particles = movementParticle.Get()) particles->main.startColor = {color, color};
}

void PlayerCharacter::ResetMovementParticleColor() { SetMovementParticleColor(_movementParticleColor); }

void PlayerCharacter::SetCharacterColor(engine::Color color) {
    for (const auto& renderer : renderers) {
        if (auto* r = renderer.Get()) r->GetMaterial()->SetColor("_Color", color);
    }
}

void PlayerCharacter::ResetCharacterColor() { SetCharacterColor(_characterColor); }

void PlayerCharacter::SetLeftSlowMotionTime(float value) {
    // With a maximum of 3, a value of 5 becomes 3 and -1 becomes 0. The maximum must not be
    // negative, as std::clamp needs ordered bounds.
    _leftSlowMotionTime = std::clamp(value, 0.0f, maxSlowMotionTime);
}

void PlayerCharacter::SetVisible(bool value) {
    // Switches the drawing alone; her object stays active, so the flight routine keeps running
    // while she is hidden.
    for (const auto& renderer : renderers) {
        if (auto* r = renderer.Get()) r->SetEnabled(value);
    }
}
