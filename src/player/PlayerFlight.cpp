// The restart flight: hover as a wisp, steer to the target, re-form.
#include "effects/PostProcessingController.h"
#include "objects/Dash.h"
#include "platform/animation/Animator.h"
#include "core/CachePool.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCharacter.h"

namespace {

void StopWithChildren(const engine::SceneObject& object) {
    // Not FindAll: a restart must not allocate.
    for (const auto& component : object.Components()) {
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(component.get())) system->Stop();
    }
    for (engine::Transform* child : object.GetTransform().Children()) StopWithChildren(child->Object());
}

}  // namespace

void PlayerCharacter::Fly(engine::Vector3 position, bool isFaceLeft, float duration) {
    if (_nowInFly || !_rigidbody || !_collider) return;
    _rigidbody->SetVelocity({0, 0, 0});
    _nowInFly = true;
    if (Dash* dash = _currentDash.Get()) {
        dash->ResetSpeed(0);
        SetCurrentDash(nullptr);
    }
    _slowTween.ReturnToStart();
    if (_flyTween.IsAlive()) {
        _flyTween.Replay();
    } else {
        BuildFlyTween();
    }
    if (_currentMovingBox) SetCurrentMovingBox(nullptr);
    _collider->SetEnabled(false);
    StopRoutine(_blinkCor);  // a set-back's blink would show the wisp's body
    SetVisible(false);
    if (flyVfx) flyVfx->Object().Activate();
    SetIsFaceLeft(isFaceLeft);
    StartRoutine(FlyRoutine(position, duration));
    StopSlow();
    OnRestart.Raise();
}

void PlayerCharacter::BuildFlyTween() {
    auto* effects = PostProcessingController::Instance();
    if (!effects) return;
    _flyTween = engine::Tweens::Sequence()
                    .Then(effects->Chromatic(1, 1, engine::Ease::Linear, true, {}, true))
                    .With(effects->Exposure(0.7f, 6, engine::Ease::QuarticIn, true, true, {}, {}))
                    .With(effects->Saturation(1, -50, engine::Ease::Linear, true, true, {}))
                    .KeepWhenDone()
                    .UsingClock(engine::TweenClock::RealFrame);
}

engine::Routine PlayerCharacter::FlyRoutine(engine::Vector3 position, float duration) {
    _flyTargetPosition = position;
    co_await engine::Seconds(3);
    // The gain rises from 1 to 1 + duration; the target is read afresh every step. Counted in
    // double, as float sums of 0.02 fall short of 2 and would add a step.
    for (double f = 0; f < duration; f += engine::Time::kStepSeconds) {
        if (auto* body = _rigidbody.Get()) {
            body->SetVelocity((_flyTargetPosition - body->Position()) * static_cast<float>(1 + f));
        }
        co_await engine::kNextPhysicsStep;
    }
    _currentJumpCount = 0;
    if (auto* body = _rigidbody.Get()) body->SetPosition(_flyTargetPosition);
    if (auto* capsule = _collider.Get()) capsule->SetEnabled(true);
    SetVisible(true);
    if (auto* wisp = flyVfx.Get()) StopWithChildren(wisp->Object());
    _isGrounded = true;  // no landing: OnGrounded is not raised
    if (auto* animator = _animator.Get()) animator->SetTrigger(CachePool::animParam_Crouch);
    if (auto* body = _rigidbody.Get()) body->SetVelocity({0, 0, 0});
    co_await engine::Seconds(1);
    if (flyVfx) flyVfx->Object().Deactivate();
    _nowInFly = false;
}
