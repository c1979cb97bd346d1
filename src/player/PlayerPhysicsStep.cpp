// The physics-step chain: five probes, then the vertical and horizontal speeds.
#include "particles/VfxCaller.h"
#include "core/CachePool.h"
#include "cutscene/CutsceneManager.h"
#include "objects/Dash.h"
#include "objects/MovingBox.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"

namespace {
constexpr engine::Vector3 kDown{0, -1, 0};
constexpr engine::Vector3 kUp{0, 1, 0};

// The probe geometry, in the capsule's radius r and height h around its centre c.
// Ground and ground-grade rays start one unit above her feet, the grade ray one unit ahead.
constexpr engine::Vector3 kGroundRayLift{0, 1, 0};
constexpr float kGradeRayAhead = 1;
// Both front rays start half a radius forward of c: the low one at the knees, the high one at
// head height, so a wall at either height turns her.
constexpr float kFrontRayForward = 0.5f;  // × r
constexpr float kFrontRayKnee = -0.37f;   // × h
constexpr float kFrontRayHead = 0.4f;     // × h
// The ground-edge ray drops from just inside the leading lower corner of the capsule, through
// the corner's rounding: it finds a ledge top that the corner overlaps.
constexpr float kEdgeRayForward = 0.95f;  // × r
constexpr float kEdgeRayLift = 0.85f;     // × r, above the capsule's bottom (c − h / 2)
constexpr float kEdgeRayLength = 0.84f;   // × r

// A rise without a counted jump decays ever faster: the gravity factor grows by this a step.
constexpr float kGravityGrowthPerStep = 0.018f;
// The animation's run speed is the body's speed scaled to the run clip.
constexpr float kRunAnimationScale = 0.66f;
// Landing faster than this raises dust.
constexpr float kHardLandingSpeed = -10;
// On trigger ground the landing speed loss comes this much sooner.
constexpr float kTriggerLandingLoss = 0.3f;
}  // namespace

bool PlayerCharacter::Cast(engine::Vector3 origin, engine::Vector3 direction, float length, engine::LayerMask mask,
                           HitBuffer& buffer) {
    std::array<engine::RayHit, 1> hit{};
    if (engine::PhysicsWorld::Raycast(origin, direction, length, hit, mask) == 0) return false;
    buffer = hit;
    return true;
}

engine::Vector3 PlayerCharacter::CapsuleCentre() const { return _rigidbody->Position() + _collider->Centre(); }

void PlayerCharacter::OnPhysicsStep() {
    if (!_rigidbody || !_collider) return;
    engine::Animator* animator = _animator.Get();
    if (animator) animator->SetFloat(CachePool::animParam_VelocityY, _ySpeed);
    GroundProbe();
    FrontProbe();
    HeadProbe();
    GroundEdgeProbe();
    ApplyVerticalSpeed();
    ApplyHorizontalMotion();
    RememberSafeGround();
    if (animator) {
        animator->SetFloat(CachePool::animParam_VelocityX, _rigidbody->Velocity().x * kRunAnimationScale);
        animator->SetBool(CachePool::animParam_IsGrounded, _isGrounded);
    }
}

void PlayerCharacter::GroundProbe() {
    if (_nowInFly) return;
    if (_nowJustJump) {
        SetIsGrounded(false);
        return;
    }
    if (_nowJump && _rigidbody->Velocity().y > 0) return;  // rising in the jump
    const bool hit =
        Cast(_rigidbody->Position() + kGroundRayLift, kDown, groundRayLength, groundLayerMask, _groundRayHits);
    if (hit) _groundCollider = engine::Ref<engine::Collider>(_groundRayHits[0].collider);
    // Landing runs in here, before the trigger flag follows the new contact.
    SetIsGrounded(hit);
    if (hit) {
        _nowOnTriggerGround = _groundRayHits[0].isTrigger;
    } else {
        SetCurrentMovingBox(nullptr);
        _nowOnTriggerGround = false;
    }
    GroundGradeProbe();
}

void PlayerCharacter::GroundGradeProbe() {
    if (!_isGrounded || _nowInFly) return;
    const engine::Vector3 origin =
        _rigidbody->Position() + kGroundRayLift + engine::Vector3{FacingDirection().x * kGradeRayAhead, 0, 0};
    _groundGrade = Cast(origin, kDown, groundRayLength, groundLayerMask, _groundGradeRayHits)
                       ? _groundGradeRayHits[0].point.y - _groundRayHits[0].point.y
                       : 0.0f;
}

void PlayerCharacter::FrontProbe() {
    if (CutsceneManager::NowCutscenePlaying() || _nowInFly) return;
    const float d = _isFaceLeft ? -1.0f : 1.0f;
    const float r = _collider->Radius();
    const float h = _collider->Height();
    const engine::Vector3 c = CapsuleCentre();
    const bool low = Cast(c + engine::Vector3{d * r * kFrontRayForward, kFrontRayKnee * h, 0}, FacingDirection(),
                          frontRayLength, groundLayerMask, _frontRayHits);
    if (!low || _frontRayHits[0].isTrigger) {
        // A trigger at the knees lets the head-height ray decide.
        if (!Cast(c + engine::Vector3{d * r * kFrontRayForward, kFrontRayHead * h, 0}, FacingDirection(),
                  frontRayLength, groundLayerMask, _frontRayHits)) {
            return;
        }
    }
    if (!_frontRayHits[0].isTrigger) SetIsFaceLeft(!_isFaceLeft);
}

void PlayerCharacter::HeadProbe() {
    if (!_nowJump || _nowInFly || _isHeadCollided) return;
    if (!Cast(_rigidbody->Position() + _headCheckRayStartOffset, kUp, headRayLength, headLayerMask, _headRayHits)) {
        return;
    }
    if (_headRayHits[0].isTrigger) return;
    _ySpeed = 0;
    _isHeadCollided = true;  // off until the next landing
}

void PlayerCharacter::GroundEdgeProbe() {
    if (_isGrounded || _nowJustJump || _nowInFly) return;
    const float d = _isFaceLeft ? -1.0f : 1.0f;
    const float r = _collider->Radius();
    const float h = _collider->Height();
    const engine::Vector3 origin =
        CapsuleCentre() + engine::Vector3{d * r * kEdgeRayForward, kEdgeRayLift * r - 0.5f * h, 0};
    if (Cast(origin, kDown, kEdgeRayLength * r, groundLayerMask, _groundEdgeHits)) {
        _rigidbody->SetPosition(_groundEdgeHits[0].point);
    }
}

void PlayerCharacter::ApplyVerticalSpeed() {
    const Dash* dash = _currentDash.Get();
    if (!NowInPlay()) {
        _ySpeed = 0;
    } else if ((_isGrounded && !_nowJustJump) || _nowInFly) {
        _ySpeed = _nowOnTriggerGround ? 0.0f : -gravity * groundedGravityMultiplier;
        _gravitySqr = 1;
    } else if (_justFall || (dash && dash->dashDirection != DashDirection::Upward && dash->NowDash())) {
        _ySpeed = 0;  // a fall from an edge starts from rest; a sideways dash holds the height
        _justFall = false;
    } else {
        float delta = gravity * engine::Time::StepSeconds();
        if (_ySpeed > 0 && _currentJumpCount == 0) delta *= _gravitySqr;
        _ySpeed -= delta;
        _gravitySqr += kGravityGrowthPerStep;
        _ySpeed = std::clamp(_ySpeed, minYSpeed, maxYSpeed);
    }
}

void PlayerCharacter::ApplyHorizontalMotion() {
    if (CutsceneManager::NowCutscenePlaying() || _nowInFly) return;
    engine::RigidBody& body = *_rigidbody;
    if (!NowInPlay()) {
        body.SetVelocity({0, _ySpeed, 0});
        return;
    }
    if (const Dash* dash = _currentDash.Get(); dash && dash->NowDash()) return;  // the dash moves the body
    const float dx = _forcedMovementDirection != engine::Vector3{} ? _forcedMovementDirection.x : FacingDirection().x;
    if (const MovingBox* box = _currentMovingBox.Get()) {
        const engine::Vector3 carried = box->Velocity();
        const engine::Vector3 velocity{_nowJustJump ? dx * (carried.x + _internalSpeed) : 0.0f, _ySpeed, 0};
        body.SetVelocity(velocity);
        // A move stands in for the velocity during its step, so the move carries both: else a
        // jump off a moving box would never leave it.
        body.MoveTo(body.Position() + carried + velocity * engine::Time::StepSeconds());
        return;
    }
    const float bonus = _nowOnTriggerGround ? airborneSpeed - speed : _groundGrade * groundGradeMultiplier;
    _internalSpeed = _isGrounded ? engine::math::Lerp(_internalSpeed, speed + bonus,
                                                      engine::Time::StepSeconds() * speedInertia)
                                 : airborneSpeed;
    body.SetVelocity({dx * _internalSpeed, _ySpeed, 0});
}

void PlayerCharacter::Land() {
    OnGrounded.Raise();
    engine::RigidBody& body = *_rigidbody;
    // Landing dust on a hard landing, told by her own speed: by the step the probe finds the
    // ground, the contact has often zeroed the body's.
    if (_ySpeed < kHardLandingSpeed && jumpVfxCaller) jumpVfxCaller->Call(GetTransform());
    _isHeadCollided = false;
    const engine::Vector3 position = body.Position();
    _currentJumpCount = 0;
    if (_groundRayHits[0].collider) {  // before any ground was seen there is nothing to snap to
        const float groundY = _groundRayHits[0].point.y;
        GetTransform().SetPosition({position.x, groundY, 0});
        body.SetPosition({position.x, groundY, position.z});
    }
    // The trigger flag still tells of the previous contact here.
    const float k = _nowOnTriggerGround ? kTriggerLandingLoss : 1.0f;
    _internalSpeed = engine::math::Lerp(_internalSpeed, 0, engine::math::Clamp01(_ySpeed / (k * minYSpeed)));
    const engine::Collider* ground = _groundCollider.Get();
    SetCurrentMovingBox(ground ? ground->Object().Find<MovingBox>() : nullptr);
}
