// Jumping and the sounds of the feet.
#include "particles/VfxCaller.h"
#include "sound/LoopSFXPlayer.h"
#include "sound/SFXPlayer.h"
#include "core/CachePool.h"
#include "core/UUtil.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "core/GameManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Time.h"
#include "player/PlayerCharacter.h"

void PlayerCharacter::Jump() {
    // A press while the game stands still would be kept and jump once play resumes.
    if (_nowInFly || !NowInPlay() || _nowJustJump || engine::Time::Scale() == 0) return;
    if (_isGrounded) {
        // A second press before the take-off must not use up the air jump.
        if (_currentJumpCount == 1) _currentJumpCount = 0;
    } else if (_currentJumpCount >= _maxJumpCount + (GameManager::ExtraAirJump() ? 1 : 0)) {
        return;
    }
    UpdateColliderSize();
    ++_currentJumpCount;
    if (auto* animator = _animator.Get()) animator->SetTrigger(CachePool::animParam_Jump);
}

void PlayerCharacter::UpdateColliderSize() {
    if (auto* capsule = _collider.Get()) capsule->SetHeight(_isGrounded ? _originColliderHeight : colliderHeightOnJump);
}

void PlayerCharacter::OnJumpAnimStart() {
    OnJump.Raise(_currentJumpCount);  // subscribers may change the speeds used below
    if (jumpVfxCaller) jumpVfxCaller->Call(GetTransform());
    _internalSpeed = speed;
    _ySpeed = _tempJumpSpeedOverride;
    _tempJumpSpeedOverride = jumpSpeed;
    if (_currentFeather && gravity < 50 && featherSfxPlayer) featherSfxPlayer->Play();  // the floating loop
    // The wait outlives nothing: a character gone by then is left alone.
    engine::Ref<PlayerCharacter> self(this);
    UUtil::WaitTime(
        static_cast<float>(doubleJumpBlockInterval * engine::Time::kStepSeconds),
        [self] {
            if (PlayerCharacter* character = self.Get()) character->SetNowJustJump(false);
        },
        false);
}

void PlayerCharacter::PlayFootstepSound() {
    if (_nowInFly) return;
    PlaySurfaceSound(footstepSoundPlayer.Get());
}

void PlayerCharacter::PlayJumpSound() { PlaySurfaceSound(jumpSoundPlayer.Get()); }

void PlayerCharacter::PlaySurfaceSound(SFXPlayer* player) {
    if (!_rigidbody) return;
    const engine::Vector3 origin = _rigidbody->Position() + engine::Vector3{0, 1, 0};
    std::array<engine::RayHit, 1> hit{};
    if (engine::PhysicsWorld::Raycast(origin, {0, -1, 0}, groundRayLength * 1.5f, hit, footstepLayerMask) == 0) {
        if (player) player->PlayByKey(CachePool::tag_untagged);
        return;
    }
    _footstepRayHits = hit;
    const std::string& tag = hit[0].collider->Tag();
    if (player) player->PlayByKey(tag);
    if (tag == CachePool::tag_water && waterVfxCaller) waterVfxCaller->Call(GetTransform());  // splash
}
