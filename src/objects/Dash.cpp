/*
 * Turns the player's next jump after a touch into a dash, by way of handlers attached to her
 * events. The touch arms them; the first jump saves her gravity, sets it to 0 and starts a tween
 * whose steps write her velocity. Undoing is split in three because the parts end at different
 * times: gravity with the dash, the forced direction at landing, the airborne speed at a later
 * jump. A saved value of 0 means that nothing is held.
 */
#include "objects/Dash.h"

#include "core/UUtil.h"
#include "objects/AirToolParts.h"
#include "objects/Feather.h"
#include "particles/ParticleVfx.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCharacter.h"
#include "sound/SFXPlayer.h"

namespace {
constexpr int kDashSound = 0;
constexpr int kPickUpSound = 1;
}  // namespace

void Dash::OnCreate() {
    ReusableObject::OnCreate();
    sfxPlayer_ = Object().Find<SFXPlayer>();
}

// Put away while it acts, it lets go of her first: her events must not call a sleeping piece,
// and what it holds of her would be held for good.
void Dash::OnDisable() {
    if (IsUsed()) ResetDashState();
    if (_originAirborneSpeed != 0) ResetSpeed(0);
    // Comes after ResetDashState, which attaches ResetForceDirection to OnGrounded; the other
    // order would leave that handler on her.
    if (forcing_) ResetForceDirection();
    ReusableObject::OnDisable();
}

void Dash::OnTriggerEnter(engine::Collider&) {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (IsUsed() || !character) return;
    SetIsUsed(true);
    if (SFXPlayer* sounds = sfxPlayer_.Get()) sounds->PlayByIndex(kPickUpSound);
    if (Dash* current = character->CurrentDash()) {
        // An earlier dash may still hold her gravity at 0. It gives it back before this one takes
        // over, or this one could save that 0 at take-off and lose the real value.
        current->ResetSpeed(0);
        current->ResetDashState();
    } else {
        character->SetForcedMovementDirection({0, 0, 0});
    }
    // One tool at a time (see Feather::Run).
    if (Feather* feather = character->CurrentFeather()) feather->ResetGravity();
    character_ = engine::Ref<PlayerCharacter>(character);
    character->SetCurrentDash(this);
    character->ResetJumpCount();
    airtools::HitStop(GetTransform());
    airtools::Carry(buffVfx.Get(), character->Transform());
    airtools::AttachOnce(character->OnJump, this, &Dash::SetDashState);
    airtools::AttachOnce(character->OnGrounded, this, &Dash::ResetDashState);
    airtools::AttachOnce(character->OnRestart, this, &Dash::ResetDashState);
    airtools::AttachOnce(character->OnRestart, this, &Dash::ResetForceDirection);
    // Set from the touch, before any direction is forced, because the restart handler is already
    // attached.
    forcing_ = true;
}

engine::Vector3 Dash::Travel() const {
    switch (dashDirection) {
        case DashDirection::Upward: return {0, kUpwardDistance, 0};
        case DashDirection::Leftward: return {-kSidewaysDistance, 0, 0};
        case DashDirection::Rightward: break;
    }
    return {kSidewaysDistance, 0, 0};
}

float Dash::TravelSeconds() const {
    return dashDirection == DashDirection::Upward ? kUpwardSeconds : kSidewaysSeconds;
}

void Dash::SetDashState(int jumpCount) {
    PlayerCharacter* character = character_.Get();
    if (!character) return;
    // This handler stays attached during the dash, so a further jump in the air, with count 2,
    // cuts the dash short.
    if (jumpCount != 1) {
        ResetDashState();
        return;
    }
    nowDash_ = true;
    if (SFXPlayer* sounds = sfxPlayer_.Get()) sounds->PlayByIndex(kDashSound);
    _originGravity = character->gravity;
    // Read before the switch below sets it to 0. Sideways dashes leave the airborne speed alone,
    // so they save nothing.
    if (dashDirection == DashDirection::Upward) _originAirborneSpeed = character->airborneSpeed;
    character->gravity = 0;
    switch (dashDirection) {
        case DashDirection::Upward:
            character->airborneSpeed = 0;
            character->SetForcedMovementDirection({0, 0, 0});
            break;
        case DashDirection::Rightward: character->SetForcedMovementDirection({1, 0, 0}); break;
        case DashDirection::Leftward: character->SetForcedMovementDirection({-1, 0, 0}); break;
    }
    airtools::TakeBack(buffVfx.Get(), GetTransform());
    if (InGame::ParticleVfx* burst = jumpVfx.Get()) {
        engine::Transform& vfx = burst->GetTransform();
        vfx.SetPosition(character->Transform().Position() + engine::Vector3{0, kJumpVfxLift, 0});
        vfx.SetParent(&character->Transform(), true);
        engine::Ref<InGame::ParticleVfx> ref(burst);
        UUtil::WaitTime(
            kJumpVfxDelay,
            [ref] {
                if (InGame::ParticleVfx* v = ref.Get()) v->WakeUp();
            },
            false);
    }
    // Linear: the same speed in every step, written by the dash while the character leaves
    // the body's velocity alone.
    _tween.Discard();
    progress_ = 0;
    // Writes the speed at once instead of waiting for the tween's first step. Push needs nowDash_,
    // which is set above.
    Push(0);
    _tween = engine::Tweens::Float([this] { return progress_; }, [this](float p) { Push(p); }, 1, TravelSeconds())
                 .WithEase(engine::Ease::Linear)
                 .UsingClock(engine::TweenClock::PhysicsStep)
                 .TieTo(engine::Ref<Dash>(this))
                 .WhenDone([this] { ResetDashState(); });
    // ResetDashState leaves these two attached, so the airborne speed can still come back after
    // the dash has ended.
    airtools::AttachOnce(character->OnJump, this, &Dash::ResetSpeed);
    airtools::AttachOnce(character->OnRestart, this, &Dash::ResetSpeedOnRestart);
}

// The progress only times the dash and does not scale the speed: upward is 22 / 0.8 = 27.5 units
// per second, sideways 27 / 1 = 27. Once nowDash_ is false, nothing is written.
void Dash::Push(float progress) {
    progress_ = progress;
    const PlayerCharacter* character = character_.Get();
    engine::RigidBody* body = character ? character->Rigidbody() : nullptr;
    if (body && nowDash_) body->SetVelocity(Travel() * (1 / TravelSeconds()));
}

// Reached from the tween's end, a later jump, landing, a restart, another pickup or OnDisable, so
// it copes with a dash that never started and a character that is gone.
void Dash::ResetDashState() {
    _tween.Discard();
    SetIsUsed(false);
    nowDash_ = false;
    PlayerCharacter* character = character_.Get();
    // A 0 here means no dash has taken her gravity, so a piece that was only armed leaves it
    // untouched.
    if (character && _originGravity != 0) character->gravity = _originGravity;
    _originGravity = 0;
    airtools::TakeBack(buffVfx.Get(), GetTransform());
    if (InGame::ParticleVfx* burst = jumpVfx.Get()) burst->GetTransform().SetParent(&GetTransform(), true);
    if (!character) return;
    character->OnJump.Remove(this, &Dash::SetDashState);
    character->OnRestart.Remove(this, &Dash::ResetDashState);
    character->OnGrounded.Remove(this, &Dash::ResetDashState);
    // The direction outlives the dash: from here on, landing clears it.
    airtools::AttachOnce(character->OnGrounded, this, &Dash::ResetForceDirection);
    if (character->CurrentDash() == this) character->SetCurrentDash(nullptr);
}

void Dash::ResetSpeed(int) {
    PlayerCharacter* character = character_.Get();
    if (!character) return;
    if (_originAirborneSpeed != 0 && dashDirection == DashDirection::Upward) {
        character->airborneSpeed = _originAirborneSpeed;
    }
    // Marks the speed as given back, so a second call writes nothing to her.
    _originAirborneSpeed = 0;
    character->OnJump.Remove(this, &Dash::ResetSpeed);
    character->OnRestart.Remove(this, &Dash::ResetSpeedOnRestart);
}

void Dash::ResetForceDirection() {
    PlayerCharacter* character = character_.Get();
    if (!character) return;
    if (character->ForcedMovementDirection() != engine::Vector3{}) character->SetForcedMovementDirection({0, 0, 0});
    character->OnGrounded.Remove(this, &Dash::ResetForceDirection);
    character->OnRestart.Remove(this, &Dash::ResetForceDirection);
    forcing_ = false;
}
