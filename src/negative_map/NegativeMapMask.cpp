/*
 * Opens and closes the inverted world by widening and narrowing a sprite mask over the level. Run
 * starts either direction: opening ends in FinishOpening, which takes the normal level out of
 * play, and closing goes through Exit, which first resets the rotation. Restart skips that reset
 * and calls CloseMap directly; both ways end in FinishClosing. isOn_ holds from the opening until
 * the closing is finished, nowChanged_ makes Run ignore calls while the mask grows or shrinks, and
 * closing_ keeps CloseMap from running twice.
 */
#include "negative_map/NegativeMapMask.h"

#include "camera/CameraSet.h"
#include "core/GameManager.h"
#include "core/UUtil.h"
#include "effects/BackgroundRoot.h"
#include "effects/PostProcessingController.h"
#include "negative_map/NegativeMapRotator.h"
#include "platform/audio/ReverbZone.h"
#include "platform/core/ResetRegistry.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Drawable.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCharacter.h"
#include "sound/BGMChanger.h"
#include "sound/BGMPlayer.h"
#include "sound/GlobalReverbZone.h"
#include "stage/StageManager.h"

namespace {

struct MaskState {
    engine::Ref<NegativeMapMask> instance;
    engine::Event<bool> onActive;
};

// Built on first use, so other static initializers can reach it whatever order they run in.
MaskState& State() {
    static MaskState state;
    return state;
}

// The initializer runs for its side effect. At a reset the callback drops the instance and its
// listeners, so a later run in this process does not inherit them.
const bool kRegistered = engine::ResetRegistry::Register("NegativeMapMask", [] {
    State().instance.Reset();
    State().onActive.Clear();
});

engine::Transform* NormalFolder() {
    stage::StageManager* manager = stage::StageManager::Instance();
    return manager ? manager->Folder() : nullptr;
}

engine::Transform* InvertedFolder() {
    stage::StageManager* manager = stage::StageManager::Instance();
    return manager ? manager->NegativeMapFolder() : nullptr;
}

void SetOpenMark(bool open) {
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->SetNegativeMapOpen(open);
}

void Flash(engine::Ease ease) {
    if (PostProcessingController* effects = PostProcessingController::Instance()) {
        effects->Exposure(NegativeMapMask::kFlashSeconds, NegativeMapMask::kFlashValue, ease, true, true, {}, {});
    }
}

void SetBackdropActive(bool active) {
    if (BackgroundRoot* root = BackgroundRoot::Instance()) {
        if (engine::SceneObject* folder = root->folder.Get()) active ? folder->Activate() : folder->Deactivate();
    }
}

// The normal level and its backdrop show only outside the mask. Without a running mask that
// draws as before, so the mark can stay.
void KeepNormalLevelOutside() {
    engine::Transform* level = NormalFolder();
    BackgroundRoot* root = BackgroundRoot::Instance();
    engine::SceneObject* backdrop = root ? root->folder.Get() : nullptr;
    // A missing level or backdrop only drops its half of the test; the other is still masked.
    for (engine::Drawable* drawable : engine::Drawable::Running()) {
        const engine::Transform& at = drawable->GetTransform();
        if ((level && at.IsChildOf(*level)) || (backdrop && at.IsChildOf(backdrop->GetTransform()))) {
            drawable->SetMasking(engine::MaskInteraction::VisibleOutsideMask);
        }
    }
}

void SetGlobalReverb(bool enabled) {
    if (engine::ReverbZone* zone = GlobalReverbZone::Current()) zone->SetEnabled(enabled);
}

}  // namespace

NegativeMapMask* NegativeMapMask::Instance() { return State().instance.Get(); }
engine::Event<bool>& NegativeMapMask::OnActive() { return State().onActive; }

engine::Transform* NegativeMapMask::DatumPoint() const {
    return datumPoint_ ? &datumPoint_->GetTransform() : nullptr;
}

void NegativeMapMask::OnCreate() {
    ReusableObject::OnCreate();
    spriteMask_ = Object().Find<engine::SpriteMask>();
    spriteRenderer_ = Object().Find<engine::SpriteRenderer>();
    ShowMask(false);
    auto& datum = engine::SceneObject::Create("Datum Point");
    // As a child of the inverted folder, the point is carried along when the folder moves or
    // turns. CloseMap reads from it how far to shift everything back.
    datum.GetTransform().SetParent(InvertedFolder(), true);
    datumPoint_ = engine::Ref<engine::SceneObject>(datum);
    if (engine::ReverbZone* zone = reverbZone.Get()) zone->SetEnabled(false);
}

void NegativeMapMask::OnEnable() {
    ReusableObject::OnEnable();
    // A second mask destroys itself and must return here, before it replaces the instance or
    // registers for restarts.
    if (NegativeMapMask* other = Instance(); other && other != this) {
        Object().Destroy();
        return;
    }
    State().instance = engine::Ref<NegativeMapMask>(*this);
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->AddRestartableObject(*this);
}

void NegativeMapMask::OnDisable() {
    ReusableObject::OnDisable();
    // Only the registered mask may clear the instance; a duplicate being disabled leaves it in
    // place.
    if (Instance() != this) return;
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
    State().instance.Reset();
}

void NegativeMapMask::OnDestroy() {
    ReusableObject::OnDestroy();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
    // A duplicate that destroys itself leaves the registered mask's listeners alone.
    if (!Instance() || Instance() == this) OnActive().Clear();
}

void NegativeMapMask::ShowMask(bool shown) {
    if (engine::SpriteMask* mask = spriteMask_.Get()) mask->SetEnabled(shown);
    if (engine::SpriteRenderer* face = spriteRenderer_.Get()) face->SetEnabled(shown);
    if (engine::SceneObject* sky = backdrop.Get()) shown ? sky->Activate() : sky->Deactivate();
}

// Only the width varies while the height stays at kSize, so the mask opens as a strip that widens
// from its centre.
void NegativeMapMask::SetScale(float width) { GetTransform().SetLocalScale({width, kSize, 1}); }

void NegativeMapMask::Run(engine::Vector3 center) {
    if (nowChanged_) return;
    GetTransform().SetPosition(center);
    GetTransform().SetRotation(engine::Quaternion::Identity());
    // An open world is closed by the same call, which is how an exit works; the mask has already
    // been moved to the touch point.
    if (isOn_) {
        Exit();
        return;
    }
    nowChanged_ = true;
    closing_ = false;
    Flash(engine::Ease::ExponentialIn);
    OnActive().Raise(true);
    KeepNormalLevelOutside();
    ShowMask(true);
    if (engine::Transform* folder = NormalFolder()) folder->SetPosition({0, 0, kNormalLevelDepth});
    GameManager::SetPause(true);
    UUtil::WaitTime(kOpeningPauseSeconds, [] { GameManager::SetPause(false); }, true);
    SetScale(0);
    // The clip must be read before the changer runs, or closing would bring back the inverted
    // world's music instead of the level's.
    BGMPlayer* music = BGMPlayer::Instance();
    engine::SoundSource* source = music ? music->AudioSource() : nullptr;
    originBGM_ = source ? source->Clip() : nullptr;
    if (BGMChanger* changer = bgmChanger.Get()) changer->Change();
    // Runs on the real-frame clock because the game has just been paused and the mask must grow
    // regardless.
    scaleTween_ = engine::Tweens::Scale(GetTransform(), {kSize, kSize, 1}, kTransitionSeconds)
                      .WithEase(engine::Ease::ExponentialIn)
                      .UsingClock(engine::TweenClock::RealFrame)
                      .WhenDone([self = engine::Ref<NegativeMapMask>(*this)] {
                          if (self) self->FinishOpening();
                      });
    // Already true while the mask is still growing, so a Restart during the opening can close the
    // world.
    isOn_ = true;
    SetOpenMark(true);
}

void NegativeMapMask::FinishOpening() {
    if (engine::ReverbZone* zone = reverbZone.Get()) zone->SetEnabled(true);
    SetGlobalReverb(false);
    // Following starts only once the mask has its full width, so the opening widens around the
    // touch point.
    StartRoutine(MoveX());
    if (engine::Transform* folder = NormalFolder()) folder->Object().Deactivate();
    SetBackdropActive(false);
    // Only the drawn face goes; the sprite mask itself stays enabled.
    if (engine::SpriteRenderer* face = spriteRenderer_.Get()) face->SetEnabled(false);
    nowChanged_ = false;
}

engine::Routine NegativeMapMask::MoveX() {
    while (isOn_) {
        co_await engine::Seconds(kFollowSeconds);
        // The world may have closed during the wait, so the state is checked again before the mask
        // is moved.
        if (!isOn_) break;
        if (PlayerCharacter* character = PlayerCharacter::Instance(); character && character->Rigidbody()) {
            // The mask follows the player in x only; its height is kept and z is set to 0.
            const engine::Vector3 at = GetTransform().Position();
            GetTransform().SetPosition({character->Rigidbody()->Position().x, at.y, 0});
        }
    }
}

void NegativeMapMask::Exit() {
    if (!isOn_) return;
    // The pause holds through the rotation reset and the closing, until FinishClosing lifts it.
    // CloseMap waits for the reset to call back, and the Ref covers a mask destroyed meanwhile.
    GameManager::SetPause(true);
    NegativeMapRotator::ResetRotate([self = engine::Ref<NegativeMapMask>(*this)] {
        if (self) self->CloseMap();
    });
}

void NegativeMapMask::Restart() {
    // Ignored when the world is closed or already closing; a restart during the opening goes
    // through.
    if (!isOn_ || closing_) return;
    CloseMap();
}

void NegativeMapMask::CloseMap() {
    if (closing_) return;
    // A closing that overtakes the opening's growth drops the rest of the opening: its last
    // step would take the normal level out of play again after the closing brought it back.
    scaleTween_.Discard();
    // Ends MoveX, which would otherwise shift the mask while it shrinks.
    StopAllRoutines();
    closing_ = true;
    nowChanged_ = true;
    GameManager::SetPause(true);

    PlayerCharacter* character = PlayerCharacter::Instance();
    // Folder and player move by the same -d, which brings the datum point to the origin and keeps
    // the player's place relative to the inverted world. With d = (30, 0, 0), a player at x = 34
    // lands at x = 4 and the folder moves 30 to the left.
    const engine::Vector3 d = DatumPoint() ? DatumPoint()->Position() : engine::Vector3{};
    if (engine::Transform* folder = InvertedFolder()) folder->SetPosition(folder->Position() - d);
    if (character) {
        engine::Transform& body = character->Transform();
        auto* cameraSet = CameraSystem::CameraSet::Instance();
        engine::Transform* camera = cameraSet ? cameraSet->MainCamTransform() : nullptr;
        // Measured before the player moves, then added to the new position: a camera 2 above the
        // player is still 2 above afterwards, so the view does not jump.
        const engine::Vector3 offset = camera ? camera->Position() - body.Position() : engine::Vector3{};
        body.SetPosition(body.Position() - d);
        // The rigid body gets the same position, so physics and the transform agree on where the
        // player is.
        if (engine::RigidBody* rigidBody = character->Rigidbody()) rigidBody->SetPosition(body.Position());
        if (camera) cameraSet->MoveImmediately(body.Position() + offset);
    }
    NegativeMapRotator::SetFolderCenter({});
    // The mask is centred on the moved player, so it narrows around them.
    if (character) GetTransform().SetPosition(character->Transform().Position());
    GetTransform().SetRotation(engine::Quaternion::Identity());

    // The folder is looked up when the wait ends, not captured, since the stage may be gone by
    // then.
    UUtil::Wait(1, [] {
        if (engine::Transform* folder = NormalFolder()) folder->Object().Activate();
    });
    // Undoes FinishOpening's changes to the backdrop, the face and the reverb before the mask
    // narrows, because the normal level reappears around it from now on.
    SetBackdropActive(true);
    if (engine::SpriteRenderer* face = spriteRenderer_.Get()) face->SetEnabled(true);
    if (engine::ReverbZone* zone = reverbZone.Get()) zone->SetEnabled(false);
    SetGlobalReverb(true);
    if (BGMPlayer* music = BGMPlayer::Instance()) music->SetMusic(originBGM_, 2);
    UUtil::WaitTime(kFlashSeconds, [] { Flash(engine::Ease::QuadraticIn); }, true);
    scaleTween_ = engine::Tweens::Scale(GetTransform(), {0, kSize, 1}, kTransitionSeconds)
                      .WithEase(engine::Ease::QuarticOut)
                      .UsingClock(engine::TweenClock::RealFrame)
                      .WhenDone([self = engine::Ref<NegativeMapMask>(*this)] {
                          if (self) self->FinishClosing();
                      });
}

void NegativeMapMask::FinishClosing() {
    // Raised only after the mask has narrowed to nothing, so inverted blocks stay visible during
    // the closing. nowChanged_ is still set, so a Run from a listener is ignored.
    OnActive().Raise(false);
    ShowMask(false);
    if (engine::Transform* folder = NormalFolder()) folder->SetPosition({});
    // Clears the shift made by CloseMap and any rotation left, which a Restart does not reset, so
    // the next opening starts from an unmoved folder.
    if (engine::Transform* folder = InvertedFolder()) {
        folder->SetPosition({});
        folder->SetRotation(engine::Quaternion::Identity());
    }
    GameManager::SetPause(false);
    nowChanged_ = false;
    closing_ = false;
    isOn_ = false;
    SetOpenMark(false);
}
