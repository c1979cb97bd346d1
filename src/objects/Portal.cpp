/*
 * Sends the heroine from a touched portal to another one with the same event channel, and opens or
 * closes portals on switch broadcasts. A touch hides her, pauses the game and starts a wait; the
 * wait's callback moves her, shows her again and lifts the pause. One flag shared by all portals
 * blocks a second teleport during that wait. A separate mark on the departure portal outlasts the
 * arrival, so that she is not sent straight back.
 */
#include "objects/Portal.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/UUtil.h"
#include "objects/IceSwitch.h"
#include "platform/core/ResetRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCharacter.h"
#include "sound/SFXPlayer.h"
#include "stage/StageManager.h"

namespace {

bool& Teleporting() {
    static bool teleporting = false;
    return teleporting;
}

// A flag left true would make every portal ignore touches, so the reset has to clear it.
const bool kRegistered = engine::ResetRegistry::Register("Portal", [] { Teleporting() = false; });

}  // namespace

bool Portal::TeleportUnderWay() { return Teleporting(); }

void Portal::OnCreate() {
    ReusableObject::OnCreate();
    collider_ = Object().Find<engine::Collider>();
    sfxPlayer_ = Object().Find<SFXPlayer>();
}

void Portal::OnEnable() {
    ReusableObject::OnEnable();
    // Both registrations made here are undone in OnDisable; keep the two methods in step.
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->AddRestartableObject(*this);
    IceSwitch::OnTriggered().Add(this, &Portal::ChangeActivation);
}

void Portal::OnDisable() {
    ReusableObject::OnDisable();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
    // A copy woken again may have another channel, so the partner is looked up afresh on its next
    // touch.
    otherSide_ = nullptr;
    IceSwitch::OnTriggered().Remove(this, &Portal::ChangeActivation);
    // The guard's wait stops with the portal; a copy woken again starts unmarked.
    nowTransitioning_ = false;
}

void Portal::SetOptionValue(const stage::OptionValue& optionValue) {
    eventChannel = optionValue.intOption;
    // Truncation goes toward zero: 2.9 selects channel 2 and -0.5 selects channel 0.
    activationSwitchChannel = static_cast<std::int32_t>(std::trunc(optionValue.floatOption1));
    startWithStop = optionValue.boolOption;
    Init(startWithStop);
}

stage::OptionValue Portal::GetOptionValue() const {
    stage::OptionValue value;
    value.intOption = eventChannel;
    value.floatOption1 = static_cast<float>(activationSwitchChannel);
    value.boolOption = startWithStop;
    return value;
}

void Portal::Init(bool isStop) {
    const bool open = !isStop;
    if (engine::Collider* trigger = collider_.Get()) trigger->SetEnabled(open);
    if (engine::SceneObject* standing = part.Get()) standing->Activate(open);
    SetIsUsed(open);
    // Runs even when the state does not change, so restarting an open portal activates its opening
    // effect again.
    if (engine::SceneObject* effect = (open ? getOutPart : disablePart).Get()) effect->Activate();
}

void Portal::ChangeActivation(int channel) {
    // IsUsed() means open and Init takes "stop", so passing one as the other flips the state: an
    // open portal gets Init(true) and closes.
    if (channel == activationSwitchChannel) Init(IsUsed());
}

void Portal::Flash() {
    engine::SpriteRenderer* sprite = flash.sprr.Get();
    if (!sprite) return;
    flashFade_.Discard();  // a second flash starts from full again
    sprite->SetEnabled(true);
    flash.SetAlpha(1);
    // Flash plays while the teleport holds the game paused, so the fade needs the real-frame
    // clock.
    flashFade_ = engine::Tweens::Float([sprite] { return sprite->GetColor().a; },
                                       [fade = flash](float a) { fade.SetAlpha(a); }, 0, kFlashSeconds)
                     .TieTo(flash.sprr)
                     .WithEase(engine::Ease::Linear)
                     .UsingClock(engine::TweenClock::RealFrame)
                     .WhenDone([sprite] { sprite->SetEnabled(false); });
}

Portal* Portal::FindPartner() const {
    for (Portal* portal : engine::SceneManager::FindAll<Portal>()) {
        // With A, B and C in that scene order on one channel, A finds B, while B and C both find
        // A.
        if (portal != this && portal->eventChannel == eventChannel) return portal;
    }
    return nullptr;
}

// One teleport at a time: a second portal touched while she is hidden and held (two triggers
// met in one step) would hide her again, move her twice and flash a partner she never reaches.
void Portal::OnTriggerEnter(engine::Collider&) {
    if (Teleporting()) return;
    if (!otherSide_) otherSide_ = FindPartner();
    Portal* partner = otherSide_.Get();
    // When she lands in the partner's trigger, that portal finds the departure portal still marked
    // and does nothing.
    if (!partner || partner->NowTransitioning()) return;
    PlayerCharacter* character = PlayerCharacter::Instance();
    if (!character) return;

    // Each refusal comes before this line, so a touch turned away leaves neither the flag nor the
    // pause set.
    Teleporting() = true;
    GameManager::SetPause(true);
    character->SetVisible(false);
    Flash();
    if (SFXPlayer* sounds = sfxPlayer_.Get()) sounds->PlayByIndex(0);
    // Hosted by the lasting helper: the pause is withdrawn even if the level goes meanwhile.
    UUtil::WaitTime(
        kTeleportSeconds,
        [to = engine::Ref<Portal>(partner), who = engine::Ref<PlayerCharacter>(character)] {
            Teleporting() = false;
            Portal* arrival = to.Get();
            if (PlayerCharacter* her = who.Get()) {
                if (arrival) {
                    const engine::Vector3 centre = arrival->GetTransform().Position();
                    // A partner centred at (4, 10) puts her at (4, 8.5), with z set to 0.
                    const engine::Vector3 feet{centre.x, centre.y - kArrivalDrop, 0};
                    her->Transform().SetPosition(feet);
                    if (engine::RigidBody* body = her->Rigidbody()) body->SetPosition(feet);
                }
                // Outside the arrival check, so she reappears where she stood if the partner has
                // gone.
                her->SetVisible(true);
            }
            if (arrival) {
                if (engine::SceneObject* effect = arrival->getOutPart.Get()) effect->Activate();
                arrival->Flash();
            }
            GameManager::SetPause(false);
        },
        true);
    nowTransitioning_ = true;
    // A guard still waiting from an earlier departure would clear the new mark too soon.
    StopRoutine(guard_);
    guard_ = StartRoutine(UUtil::WaitTimeCor(kGuardSeconds, [this] { nowTransitioning_ = false; }, false));
}
