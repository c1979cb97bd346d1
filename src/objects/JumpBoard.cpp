/*
 * Turns contact with the board into a stronger jump. Entering squashes the pivot and starts a
 * timer, which raises her jump speed if that same stay still lasts; leaving, her restart or
 * disabling the board puts her own jumpSpeed back and drops the restart subscription. occupied_
 * keeps one stay from being released twice.
 */
#include "objects/JumpBoard.h"

#include "core/UUtil.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCharacter.h"
#include "sound/SFXPlayer.h"

namespace {
constexpr int kCompressSound = 0;
constexpr int kReleaseSound = 1;
}  // namespace

// Put away under her, it lets go of her quietly and comes back flat.
void JumpBoard::OnDisable() {
    if (occupied_) {
        occupied_ = false;
        nowReady_ = false;
        _alreadyExit = true;
        if (PlayerCharacter* character = character_.Get()) {
            character->SetTempJumpSpeedOverride(character->jumpSpeed);
            character->OnRestart.Remove(this, &JumpBoard::Release);
        }
    }
    squash_.Discard();
    if (engine::SceneObject* pivot = boardPivot.Get()) {
        const engine::Vector3 s = pivot->GetTransform().LocalScale();
        pivot->GetTransform().SetLocalScale({s.x, 1, s.z});
    }
    ReusableObject::OnDisable();
}

void JumpBoard::OnTriggerEnter(engine::Collider&) {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    character_ = engine::Ref<PlayerCharacter>(character);
    _alreadyExit = false;
    occupied_ = true;
    // Stepping off and on again within compressTime leaves two timers running. The first holds 1
    // while entry_ is 2, so it does nothing; _alreadyExit could not stop it, because the new entry
    // has cleared that flag.
    const int entry = ++entry_;
    engine::Ref<JumpBoard> self(this);
    UUtil::WaitTime(
        compressTime,
        [self, entry] {
            if (JumpBoard* board = self.Get(); board && board->entry_ == entry) board->ReadyToJump();
        },
        false);
    Squash(kSquashedScale, kSquashSeconds, engine::kDefaultEase);
    if (SFXPlayer* sounds = sfxPlayer.Get()) sounds->PlayByIndex(kCompressSound);
    // Her restart switches her collider off, and no exit comes then.
    character->OnRestart.Remove(this, &JumpBoard::Release);
    // Removed first, so entering again without an exit between still leaves one subscription.
    character->OnRestart.Add(this, &JumpBoard::Release);
}

void JumpBoard::ReadyToJump() {
    PlayerCharacter* character = character_.Get();
    if (_alreadyExit || !character) return;
    nowReady_ = true;
    character->SetTempJumpSpeedOverride(jumpPower);
}

void JumpBoard::OnTriggerExit(engine::Collider&) {
    // A restart may have released her already; an exit after it must not play the sound and spring
    // again.
    if (occupied_) Release();
}

void JumpBoard::Release() {
    occupied_ = false;
    Squash(1, kReleaseSeconds, engine::Ease::BounceOut);
    if (SFXPlayer* sounds = sfxPlayer.Get()) sounds->PlayByIndex(kReleaseSound);
    nowReady_ = false;
    _alreadyExit = true;
    PlayerCharacter* character = character_.Get();
    if (!character) return;
    character->SetTempJumpSpeedOverride(character->jumpSpeed);
    character->OnRestart.Remove(this, &JumpBoard::Release);
}

void JumpBoard::Squash(float scale, float seconds, engine::Ease ease) {
    // The squash may still be running when the release begins, and two tweens would both write the
    // y scale.
    squash_.Discard();
    engine::SceneObject* pivot = boardPivot.Get();
    if (!pivot) return;
    squash_ = engine::Tweens::ScaleAxis(pivot->GetTransform(), engine::Axis::Y, scale, seconds).WithEase(ease);
}
