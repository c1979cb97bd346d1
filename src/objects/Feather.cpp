#include "objects/Feather.h"

#include "objects/AirToolParts.h"
#include "objects/Dash.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"
#include "sound/SFXPlayer.h"

namespace {
constexpr int kPickUpSound = 0;
}  // namespace

void Feather::OnCreate() {
    ReusableObject::OnCreate();
    sfxPlayer_ = Object().Find<SFXPlayer>();
}

// Put away while it acts, it lets go of her first: her events must not call a sleeping piece.
// When she is going too (the level closing), only her events are let go.
void Feather::OnDisable() {
    if (IsUsed()) {
        const PlayerCharacter* character = character_.Get();
        if (character && character->IsRunning()) {
            ResetGravity();
        } else {
            SetIsUsed(false);
            Detach();
        }
    }
    ReusableObject::OnDisable();
}

void Feather::Detach() {
    PlayerCharacter* character = character_.Get();
    if (!character) return;
    character->OnJump.Remove(this, &Feather::SetGravity);
    character->OnGrounded.Remove(this, &Feather::ResetGravity);
    character->OnRestart.Remove(this, &Feather::ResetGravity);
}

void Feather::OnTriggerEnter(engine::Collider&) {
    if (IsUsed() || !PlayerCharacter::Instance()) return;
    SetIsUsed(true);
    Run();
}

void Feather::Run() {
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;
    if (SFXPlayer* sounds = sfxPlayer_.Get()) sounds->PlayByIndex(kPickUpSound);
    if (Feather* current = character->CurrentFeather()) current->ResetGravity();
    // One tool at a time: each saves and restores her gravity, and two at once would leave
    // the one restored last in force for good.
    if (Dash* dash = character->CurrentDash()) {
        dash->ResetSpeed(0);
        dash->ResetDashState();
    }
    character_ = engine::Ref<PlayerCharacter>(character);
    character->SetCurrentFeather(this);
    character->ResetJumpCount();
    airtools::HitStop(GetTransform());
    airtools::Carry(buffVfx.Get(), character->Transform());
    airtools::AttachOnce(character->OnJump, this, &Feather::SetGravity);
    airtools::AttachOnce(character->OnRestart, this, &Feather::ResetGravity);
}

void Feather::SetGravity(int jumpCount) {
    PlayerCharacter* character = character_.Get();
    if (!character) return;
    if (jumpCount != 1) {
        ResetGravity();
        return;
    }
    if (_originGravity == 0) _originGravity = character->gravity;
    character->gravity = targetGravity;
    character->SetTempJumpSpeedOverride(targetJumpPower);
    if (engine::SceneObject* vfx = jumpVfx.Get()) {
        vfx->GetTransform().SetPosition(character->Transform().Position());
        vfx->Activate();
    }
    airtools::AttachOnce(character->OnGrounded, this, &Feather::ResetGravity);
}

void Feather::ResetGravity() {
    SetIsUsed(false);
    airtools::TakeBack(buffVfx.Get(), GetTransform());
    PlayerCharacter* character = character_.Get();
    if (!character) return;
    if (_originGravity != 0) character->gravity = _originGravity;
    _originGravity = 0;
    if (character->CurrentFeather() == this) character->SetCurrentFeather(nullptr);
    character->SetTempJumpSpeedOverride(character->jumpSpeed);
    Detach();
}
