#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/TempSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/NameId.h"
#include "platform/physics/RayHit.h"
#include "platform/render/Drawable.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "player/SafeGroundTrail.h"

namespace engine {
class Animator;
class ParticleSystem;
class CapsuleCollider;
class Collider;
class PlayerInput;
class RigidBody;
class SceneObject;
class Transform;
}  // namespace engine
namespace InGame {
class VfxCaller;
}
class Dash;
class Feather;
class LocalReverbZone;
class LoopSFXPlayer;
class MovingBox;
class SFXPlayer;

// The running heroine. Each physics step probes the world with short rays and writes the
// body's velocity: she runs by herself in the direction she faces, turns at walls, steps onto
// ledge corners, rides moving boxes and falls under the game's own gravity. She jumps twice,
// holds a slow motion on a refilling budget and flies back to the restart point as a wisp.
class PlayerCharacter : public TempSingleton<PlayerCharacter> {
public:
    // The marks of the character's animations that call back into it.
    static constexpr std::int32_t kMarkJumpAnimStart = engine::NameId("OnJumpAnimStart");
    static constexpr std::int32_t kMarkFootstep = engine::NameId("PlayFootstepSound");
    static constexpr std::int32_t kMarkJumpSound = engine::NameId("PlayJumpSound");

    PlayerCharacter();
    ~PlayerCharacter() override;

    // Tuning, authored on the template.
    float speed = 10;
    float groundGradeMultiplier = 20;
    float airborneSpeed = 12;
    float speedInertia = 3;
    float jumpSpeed = 10;
    int doubleJumpBlockInterval = 10;  // in 0.02 s ticks
    float groundRayLength = 1.2f;
    float frontRayLength = 0.5f;
    float headRayLength = 0.5f;
    engine::LayerMask groundLayerMask = 0;
    engine::LayerMask footstepLayerMask = 0;
    engine::LayerMask headLayerMask = 0;
    float gravity = 15;
    float groundedGravityMultiplier = 0.1f;
    float minYSpeed = -30;
    float maxYSpeed = 30;
    float colliderHeightOnJump = 1.8f;
    float maxSlowMotionTime = 3;
    float slowMotionScale = 0.2f;

    // References, authored on the template; each may be missing.
    engine::Ref<engine::ParticleSystem> flyVfx;  // its object is active only during a flight
    engine::Ref<engine::ParticleSystem> movementParticle;
    engine::Ref<engine::ParticleSystem> featherJumpVfx;
    std::vector<engine::Ref<engine::Drawable>> renderers;
    engine::Ref<engine::SceneObject> cameraAnchor;
    engine::Ref<InGame::VfxCaller> jumpVfxCaller;
    engine::Ref<InGame::VfxCaller> waterVfxCaller;
    engine::Ref<engine::SceneObject> frontParticlePoint;
    engine::Ref<SFXPlayer> footstepSoundPlayer;
    engine::Ref<SFXPlayer> jumpSoundPlayer;
    engine::Ref<LoopSFXPlayer> featherSfxPlayer;
    engine::Ref<LoopSFXPlayer> slowMotionSfxPlayer;
    engine::Ref<LocalReverbZone> slowMotionReverbZone;

    engine::Event<> OnGrounded;
    engine::Event<int> OnJump;  // the count of the jump that takes off
    engine::Event<> OnRestart;

    // Play is running: set by the stage manager. Out of play she neither runs nor falls.
    [[nodiscard]] static bool NowInPlay();
    static void SetNowInPlay(bool value);

    [[nodiscard]] float InternalSpeed() const { return _internalSpeed; }
    void SetInternalSpeed(float value) { _internalSpeed = value; }
    [[nodiscard]] float YSpeed() const { return _ySpeed; }
    void SetYSpeed(float value) { _ySpeed = value; }
    [[nodiscard]] bool IsGrounded() const { return _isGrounded; }
    // Becoming grounded lands; leaving the ground without a jump starts a fall from rest.
    void SetIsGrounded(bool value);
    [[nodiscard]] bool JustFall() const { return _justFall; }
    [[nodiscard]] bool NowOnTriggerGround() const { return _nowOnTriggerGround; }
    [[nodiscard]] bool NowJustJump() const { return _nowJustJump; }
    void SetNowJustJump(bool value) { _nowJustJump = value; }
    [[nodiscard]] bool NowJump() const { return _nowJump; }
    void SetNowJump(bool value) { _nowJump = value; }
    [[nodiscard]] bool IsFaceLeft() const { return _isFaceLeft; }
    // Turns at once; the body's rotation follows over 0.5 s.
    void SetIsFaceLeft(bool value);
    [[nodiscard]] engine::Vector3 FacingDirection() const { return {_isFaceLeft ? -1.0f : 1.0f, 0, 0}; }
    [[nodiscard]] engine::Vector3 ForcedMovementDirection() const { return _forcedMovementDirection; }
    void SetForcedMovementDirection(engine::Vector3 value) { _forcedMovementDirection = value; }
    [[nodiscard]] MovingBox* CurrentMovingBox() const { return _currentMovingBox.Get(); }
    // A box that has stopped for good is not ridden.
    void SetCurrentMovingBox(MovingBox* box);
    [[nodiscard]] Dash* CurrentDash() const { return _currentDash.Get(); }
    // Tints her and her movement particles with the dash's colour while it acts.
    void SetCurrentDash(Dash* dash);
    [[nodiscard]] Feather* CurrentFeather() const { return _currentFeather.Get(); }
    // Tints her and her movement particles while it acts; clearing it plays the end effect
    // and stops the floating loop.
    void SetCurrentFeather(Feather* feather);
    [[nodiscard]] float TempJumpSpeedOverride() const { return _tempJumpSpeedOverride; }
    void SetTempJumpSpeedOverride(float value) { _tempJumpSpeedOverride = value; }
    [[nodiscard]] int CurrentJumpCount() const { return _currentJumpCount; }
    [[nodiscard]] bool IsHeadCollided() const { return _isHeadCollided; }
    [[nodiscard]] bool NowInFly() const { return _nowInFly; }
    [[nodiscard]] engine::Vector3 FlyTargetPosition() const { return _flyTargetPosition; }
    // Re-aims a flight under way from the next physics step.
    void SetFlyTargetPosition(engine::Vector3 value) { _flyTargetPosition = value; }
    [[nodiscard]] bool NowSlowMotion() const { return _nowSlowMotion; }
    [[nodiscard]] float LeftSlowMotionTime() const { return _leftSlowMotionTime; }
    // Held within [0, maxSlowMotionTime].
    void SetLeftSlowMotionTime(float value);

    [[nodiscard]] engine::RigidBody* Rigidbody() const { return _rigidbody.Get(); }
    [[nodiscard]] engine::CapsuleCollider* Collider() const { return _collider.Get(); }
    [[nodiscard]] engine::Transform& Transform() const { return GetTransform(); }
    [[nodiscard]] engine::Animator* Animator() const { return _animator.Get(); }

    // Asks for a jump; the upward speed comes at take-off (OnJumpAnimStart).
    void Jump();
    void UpdateColliderSize();
    void OnJumpAnimStart();
    void ResetJumpCount() { _currentJumpCount = 0; }
    void PlayFootstepSound();
    void PlayJumpSound();
    void SetVisible(bool value);
    void SetMovementParticleColor(engine::Color color);
    void ResetMovementParticleColor();
    // Tints every renderer's material ("_Color"); the reset brings back the colour it was made with.
    void SetCharacterColor(engine::Color color);
    void ResetCharacterColor();

    void StartSlow();
    void StopSlow();

    // Turns into the wisp and flies to `position`, arriving facing as told; `duration` is the
    // steering time between a 3 s hover and a 1 s re-forming.
    void Fly(engine::Vector3 position, bool isFaceLeft, float duration);

    // The safe-ground assist: puts her back on ground she stood on about a second before, at
    // once, with a short blink; the level keeps its keys and state. False when she has stood on
    // none since she was placed, or is flying.
    bool SetBackToSafeGround();
    void ForgetSafeGround() { _safeGround.Forget(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    using HitBuffer = std::array<engine::RayHit, 1>;

    // One ray into a probe's buffer, which keeps its last hit when this one misses.
    static bool Cast(engine::Vector3 origin, engine::Vector3 direction, float length, engine::LayerMask mask,
                     HitBuffer& buffer);
    void GroundProbe();
    void GroundGradeProbe();
    void FrontProbe();
    void HeadProbe();
    void GroundEdgeProbe();
    void ApplyVerticalSpeed();
    void ApplyHorizontalMotion();
    void Land();
    void PlaySurfaceSound(SFXPlayer* player);
    void OnAnimationMark(std::int32_t mark);
    engine::Vector3 CapsuleCentre() const;

    void BuildSlowTween();
    void BuildFlyTween();
    engine::Routine SlowMotionBudget();
    engine::Routine FlyRoutine(engine::Vector3 position, float duration);
    void RememberSafeGround();
    engine::Routine SetBackBlink();

    float _internalSpeed = 0;
    float _ySpeed = 0;
    bool _isGrounded = false;
    bool _justFall = false;
    bool _isHeadCollided = false;
    bool _nowOnTriggerGround = false;
    bool _nowJustJump = false;
    bool _nowJump = false;
    bool _isFaceLeft = false;
    engine::Vector3 _forcedMovementDirection;
    engine::Ref<MovingBox> _currentMovingBox;
    engine::Ref<Dash> _currentDash;
    engine::Ref<Feather> _currentFeather;
    float _groundGrade = 0;
    float _gravitySqr = 1;
    int _currentJumpCount = 0;
    int _maxJumpCount = 2;
    float _tempJumpSpeedOverride = 0;
    float _originColliderHeight = 2;
    bool _nowInFly = false;
    engine::Vector3 _flyTargetPosition;
    bool _nowSlowMotion = false;
    float _leftSlowMotionTime = 0;
    engine::Vector3 _headCheckRayStartOffset;
    engine::Color _movementParticleColor = engine::Color::White();
    engine::Color _characterColor = engine::Color::White();

    HitBuffer _groundRayHits{};
    HitBuffer _groundGradeRayHits{};
    HitBuffer _frontRayHits{};
    HitBuffer _headRayHits{};
    HitBuffer _footstepRayHits{};
    HitBuffer _groundEdgeHits{};
    engine::Ref<engine::Collider> _groundCollider;  // the ground hit's collider, checked for life

    engine::TweenSequence _slowTween;
    engine::RoutineHandle _slowMotionCor;
    engine::TweenSequence _flyTween;
    engine::Tween _turnTween;
    SafeGroundTrail _safeGround;
    engine::RoutineHandle _blinkCor;

    std::unique_ptr<engine::PlayerInput> _playerInput;
    engine::Ref<engine::RigidBody> _rigidbody;
    engine::Ref<engine::CapsuleCollider> _collider;
    engine::Ref<engine::Animator> _animator;
    int _markTicket = 0;
};
