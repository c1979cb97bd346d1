/*
 * Turns the inverted world's folder about a chosen pivot while the game is paused. A run pauses
 * the game and starts the lens pulse, whose callback starts the turn; the turn moves the pivot to
 * the rotator, rotates the folder, withdraws the pause and frees the rotator after a cool-down.
 * The reset reaches a pending pulse through the tween that all rotators share, so it can settle
 * that pulse before it turns the folder upright. The mask's event shows and hides a rotator only
 * between its Reuse and its Sleep.
 */
#include "negative_map/NegativeMapRotator.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/GameManager.h"
#include "core/UUtil.h"
#include "effects/PostProcessingController.h"
#include "negative_map/NegativeMapMask.h"
#include "platform/core/ResetRegistry.h"
#include "platform/render/EffectSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCharacter.h"
#include "sound/SFXPlayer.h"
#include "stage/StageManager.h"

namespace {

// The pulse of the last run whose turn has not ended, shared by every rotator.
engine::Tween& RunTween() {
    static engine::Tween tween;
    return tween;
}

const bool kRegistered = engine::ResetRegistry::Register("NegativeMapRotator", [] { RunTween() = {}; });

engine::Transform* InvertedFolder() {
    stage::StageManager* manager = stage::StageManager::Instance();
    return manager ? manager->NegativeMapFolder() : nullptr;
}

// w is the cosine of half the angle, so 0 degrees gives 1 and a full circle gives -1, both
// upright; a quarter turn gives about 0.707.
bool IsUpright(engine::Quaternion rotation) { return std::abs(rotation.w) >= 1.0f - 1e-6f; }

float TurnSeconds() { return NegativeMapRotator::kTurnSeconds * engine::EffectSettings::Current().RollStretch(); }

}  // namespace

engine::Vector3 NegativeMapRotator::GetEndValue(Direction direction) {
    switch (direction) {
        case Direction::Left90: return {0, 0, 90};
        case Direction::Right90: return {0, 0, -90};
        case Direction::Left180: return {0, 0, 180};
        case Direction::Right180: return {0, 0, -180};
    }
    return {0, 0, 90};
}

void NegativeMapRotator::SetFolderCenter(engine::Vector3 position) {
    engine::Transform* folder = InvertedFolder();
    if (!folder) return;
    std::vector<engine::Transform*> children = folder->Children();
    // Works on a copied list, because detaching changes the folder's own children. While detached
    // they keep their world placement, so moving the folder does not drag them along.
    for (engine::Transform* child : children) child->SetParent(nullptr, true);
    folder->SetPosition(position);
    for (engine::Transform* child : children) child->SetParent(folder, true);
}

// Both paths withdraw one pause before the callback, yet none is taken here: it is the caller's.
void NegativeMapRotator::ResetRotate(std::function<void()> callback) {
    engine::Transform* folder = InvertedFolder();
    // An upright folder with a live pulse does not count as done, since that pulse would still
    // start a turn.
    if (!folder || (IsUpright(folder->Rotation()) && !RunTween().IsAlive())) {
        GameManager::SetPause(false);
        if (callback) callback();
        return;
    }
    // Finishing the pulse runs Turn, which puts the pivot at the rotator, so the pivot above the
    // heroine must be set afterwards.
    if (RunTween().IsAlive()) RunTween().Finish();
    if (PlayerCharacter* character = PlayerCharacter::Instance()) {
        SetFolderCenter(character->Transform().Position() + engine::Vector3{0, kResetRise, 0});
    }
    engine::Tweens::RotateTo(*folder, engine::Quaternion::Identity(), TurnSeconds())
        .WithEase(engine::Ease::QuarticInOut)
        .UsingClock(engine::TweenClock::RealFrame)
        .WhenDone([callback = std::move(callback)] {
            GameManager::SetPause(false);
            if (callback) callback();
        });
}

void NegativeMapRotator::OnCreate() {
    ReusableObject::OnCreate();
    sfxPlayer_ = Object().Find<SFXPlayer>();
    // Held from creation to destruction rather than while enabled: a hidden rotator must still
    // hear the event that shows it.
    NegativeMapMask::OnActive().Add(this, &NegativeMapRotator::SetActive);
}

void NegativeMapRotator::OnDestroy() {
    ReusableObject::OnDestroy();
    NegativeMapMask::OnActive().Remove(this, &NegativeMapRotator::SetActive);
}

void NegativeMapRotator::Reuse(const stage::TransformData& tData) {
    ReusableObject::Reuse(tData);
    isReady_ = true;
    // Hidden after a short wait until the mask's event shows it; the reference is tested because
    // the rotator may be gone by then.
    UUtil::Wait(1, [self = engine::Ref<NegativeMapRotator>(*this)] {
        if (self) self->Object().Deactivate();
    });
}

void NegativeMapRotator::Sleep() {
    ReusableObject::Sleep();
    isReady_ = false;
}

void NegativeMapRotator::SetActive(bool isActive) {
    // Keeps the event from waking a rotator that has been put to sleep.
    if (!isReady_) return;
    isActive ? Object().Activate() : Object().Deactivate();
}

void NegativeMapRotator::OnTriggerEnter(engine::Collider&) { Run(); }

void NegativeMapRotator::Run() {
    // A second touch while busy would take another pause and stack another turn.
    if (IsUsed()) return;
    if (SFXPlayer* sounds = sfxPlayer_.Get()) sounds->PlayByIndex(0);
    GameManager::SetPause(true);
    SetIsUsed(true);
    PostProcessingController* effects = PostProcessingController::Instance();
    if (effects) {
        effects->Chromatic(kPulseSeconds, 1, engine::Ease::Linear, true, {}, true);
        RunTween() = effects->DistortLens(kPulseSeconds, 0.5f, engine::Ease::QuadraticOut, true, true,
                                          [self = engine::Ref<NegativeMapRotator>(*this)] {
                                              if (self) self->Turn();
                                          });
    }
    // Without the lens pulse nothing would call the turn.
    if (!RunTween().IsAlive()) Turn();
}

void NegativeMapRotator::Turn() {
    engine::Transform* folder = InvertedFolder();
    if (!folder) {
        GameManager::SetPause(false);
        return;
    }
    SetFolderCenter(GetTransform().Position());
    // The turn is relative, so runs add up: two Left90 runs leave the folder at 180 degrees. It
    // uses the real-time clock because the game is paused meanwhile.
    engine::Tweens::RotateBy(*folder, GetEndValue(direction), TurnSeconds())
        .WithEase(engine::Ease::QuarticInOut)
        .UsingClock(engine::TweenClock::RealFrame)
        .WhenDone([self = engine::Ref<NegativeMapRotator>(*this)] {
            GameManager::SetPause(false);
            RunTween() = {};
            UUtil::WaitTime(kCoolSeconds, [self] {
                if (self) self->SetIsUsed(false);
            }, false);
        });
}
