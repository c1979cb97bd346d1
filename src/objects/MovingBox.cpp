/*
 * Drives a platform along an endless back-and-forth tween and halts it by suspending that tween,
 * so it can go on from the same place. ChangeActivation is the one place that starts or halts it:
 * the switch broadcast calls it, and Restart calls it after setting IsUsed to the opposite of the
 * wanted state. onReturnLeg_ follows the tween's legs so the animation can face the right way.
 * Reuse records _startPos, from which SetOptionValue and the tween build the path, so it has to
 * run before them.
 */
#include "objects/MovingBox.h"

#include <array>
#include <cstdio>
#include <string>

#include "objects/BoxSqueeze.h"
#include "objects/IceSwitch.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/NameId.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "player/PlayerCharacter.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "sound/LoopSFXPlayer.h"
#include "stage/StageManager.h"

const std::int32_t MovingBox::AnimParam_ToLeft = engine::NameId("ToLeft");
const std::int32_t MovingBox::AnimParam_ToRight = engine::NameId("ToRight");

namespace {

// A loop that is not playing has nothing to end: no outro for it.
void StopLoop(LoopSFXPlayer* loop) {
    if (loop && loop->NowPlaying()) loop->Stop(true);
}

}  // namespace

engine::Vector3 MovingBox::Velocity() const {
    // The body measures its own step, so a rider reads the same value whichever runs first.
    const engine::RigidBody* body = rigidbody_.Get();
    return body ? body->LastStepDisplacement() : engine::Vector3{};
}

void MovingBox::OnCreate() {
    ReusableObject::OnCreate();
    // Any of these may be missing from the object, so the code below tests each one before using
    // it.
    animator_ = engine::Ref<engine::Animator>(Object().Find<engine::Animator>());
    rigidbody_ = engine::Ref<engine::RigidBody>(Object().Find<engine::RigidBody>());
    loopSfxPlayer_ = engine::Ref<LoopSFXPlayer>(Object().Find<LoopSFXPlayer>());
    collider_ = engine::Ref<engine::Collider>(Object().Find<engine::Collider>());
}

void MovingBox::OnPhysicsStep() {
    ReusableObject::OnPhysicsStep();
    const engine::Collider* collider = collider_.Get();
    const PlayerCharacter* her = PlayerCharacter::Instance();
    if (IsUsed() || !collider || !her || her->NowInFly() || !PlayerCharacter::NowInPlay()) return;
    // Far from her it cannot be pushing her: no rays cast.
    const engine::Vector3 apart = her->Transform().Position() - GetTransform().Position();
    // Half the length of the scale plus a margin of 3, compared squared to spare a root. A scale
    // of (2, 2, 1) has length 3, so the limit is 4.5 and the test is against 20.25.
    const float near = GetTransform().LossyScale().Length() * 0.5f + 3;
    if (apart.SqrLength() > near * near) return;
    if (!IsSqueezed(*collider, Velocity(), *her)) return;
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->Restart(stage::StageManager::RestartCause::Death);
}

void MovingBox::OnEnable() {
    ReusableObject::OnEnable();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->AddRestartableObject(*this);
    IceSwitch::OnTriggered().Add(this, &MovingBox::ChangeActivation);
}

void MovingBox::OnDisable() {
    ReusableObject::OnDisable();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
    IceSwitch::OnTriggered().Remove(this, &MovingBox::ChangeActivation);
}

void MovingBox::OnDestroy() {
    // The tween's leg callback holds a bare this, so it must not outlive the box.
    _tween.Discard();
    ReusableObject::OnDestroy();
}

bool MovingBox::LegRunsLeft() const {
    // With a destination of (4, 0) the way out has x = 4 and runs right, and the way back has x =
    // -4 and runs left. y decides only when x is exactly 0.
    const engine::Vector3 leg = onReturnLeg_ ? relativeDestination * -1.0f : relativeDestination;
    return leg.x != 0 ? leg.x < 0 : leg.y < 0;
}

void MovingBox::ChangeActivation(int channel) {
    if (channel != eventChannel) return;
    _startToLeft = LegRunsLeft();
    if (engine::Animator* animator = animator_.Get()) animator->SetTrigger(_startToLeft ? AnimParam_ToLeft : AnimParam_ToRight);
    if (IsUsed()) {
        // The tween is made at the first start, so a box that began halted has none to resume yet.
        if (_tween.IsAlive()) {
            _tween.Resume();
        } else {
            Tween();
        }
        if (LoopSFXPlayer* loop = loopSfxPlayer_.Get()) loop->Play();
    } else {
        _tween.Suspend();
        StopLoop(loopSfxPlayer_.Get());
    }
    // Flipped last, because the branches above read the old value: true means halted until now.
    SetIsUsed(!IsUsed());
}

void MovingBox::Tween() {
    // Stepped with the physics, so the body's displacement is what a rider must follow.
    _tween = engine::Tweens::Move(GetTransform(), _startPos + relativeDestination, duration, engine::TransformSpace::Local)
                 .UsingClock(engine::TweenClock::PhysicsStep)
                 .WithEase(engine::Ease::Linear)
                 .Looping(engine::Tween::kEndless, engine::LoopMode::PingPong)
                 .KeepWhenDone()
                 .WhenLegEnds([this] { UpdateAnim(); });
    _tween.SetFrom(_startPos);
}

void MovingBox::UpdateAnim() {
    // _startToLeft still describes the leg that has just ended, so the trigger is the opposite
    // one. After a leg to the right it is false: ToLeft is set, then the flag becomes true for the
    // leg back.
    if (engine::Animator* animator = animator_.Get()) animator->SetTrigger(_startToLeft ? AnimParam_ToRight : AnimParam_ToLeft);
    _startToLeft = !_startToLeft;
    onReturnLeg_ = !onReturnLeg_;
}

void MovingBox::Restart() {
    GetTransform().SetLocalPosition(_startPos);
    // Set to the opposite of the wanted state, since ChangeActivation below toggles it. With
    // startWithStop false, IsUsed becomes true, the call takes the box for halted, starts it and
    // leaves IsUsed false.
    SetIsUsed(!startWithStop);
    _tween.ReturnToStart();
    // Cleared before the call below, which reads it to choose the direction of the first leg.
    onReturnLeg_ = false;
    ChangeActivation(eventChannel);
}

void MovingBox::SetOptionValue(const stage::OptionValue& optionValue) {
    eventChannel = optionValue.intOption;
    if (optionValue.floatOption1 > 0) {
        duration = optionValue.floatOption1;
    } else {  // a leg of no time would never end
        std::array<char, 32> kept{};
        std::snprintf(kept.data(), kept.size(), "%g", static_cast<double>(duration));
        engine::Log::Error("Moving Box \"" + Object().Name() + "\": a leg must last more than 0 s; it keeps " +
                           kept.data() + " s");
    }
    relativeDestination = optionValue.vectorOption1;
    startWithStop = optionValue.boolOption;
    // A tween that is already alive is only resumed by Restart, never rebuilt, so the new ends and
    // duration must be given to it here.
    _tween.Retarget(_startPos, _startPos + relativeDestination, duration);
    Restart();
}

stage::OptionValue MovingBox::GetOptionValue() const {
    stage::OptionValue options;
    options.intOption = eventChannel;
    options.floatOption1 = duration;
    options.vectorOption1 = relativeDestination;
    options.boolOption = startWithStop;
    return options;
}

void MovingBox::Reuse(const stage::TransformData& tData) {
    // IsUsed has to keep matching whether the tween is halted, so it is carried across the base
    // call.
    const bool halted = IsUsed();
    ReusableObject::Reuse(tData);
    SetIsUsed(halted);
    // Read after the base call has placed the box, and in local space, as the tween moves it
    // there.
    _startPos = GetTransform().LocalPosition();
}
