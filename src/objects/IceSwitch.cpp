#include "objects/IceSwitch.h"

#include "core/GameManager.h"
#include "core/UUtil.h"
#include "platform/core/ResetRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerCharacter.h"
#include "sound/SFXPlayer.h"
#include "stage/StageManager.h"

namespace {

engine::Event<std::int32_t>& Channel() {
    static engine::Event<std::int32_t> channel;
    return channel;
}

const bool kRegistered = engine::ResetRegistry::Register("IceSwitch", [] { Channel().Clear(); });

}  // namespace

engine::Event<std::int32_t>& IceSwitch::OnTriggered() { return Channel(); }

void IceSwitch::OnCreate() {
    ReusableObject::OnCreate();
    sfxPlayer_ = Object().Find<SFXPlayer>();
}

void IceSwitch::Reuse(const stage::TransformData& tData) {
    ReusableObject::Reuse(tData);
    isSaveTreeSaved_ = false;
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->AddRestartableObject(*this);
}

void IceSwitch::Sleep() {
    ReusableObject::Sleep();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
}

// The manager may outlive this object within the frame; it must not restart a freed one.
void IceSwitch::OnDestroy() {
    ReusableObject::OnDestroy();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
}

void IceSwitch::SetOptionValue(const stage::OptionValue& optionValue) {
    eventChannel = optionValue.intOption;
    startWithMelt = optionValue.boolOption;
    Init(startWithMelt);
}

stage::OptionValue IceSwitch::GetOptionValue() const {
    stage::OptionValue value;
    value.intOption = eventChannel;
    value.boolOption = startWithMelt;
    return value;
}

void IceSwitch::Restart() { Init(startWithMelt); }

void IceSwitch::Init(bool isMelted) {
    SetIsUsed(isMelted);
    FadeTo(isMelted ? meltedColor : icedColor);
}

// One fade at a time: a later one replaces the fade under way, which would otherwise finish
// after it and leave the wrong colour. Each ends the guard of a flip it replaced.
engine::Tween IceSwitch::FadeTo(engine::Color to) {
    _colorFade.Discard();
    engine::SpriteRenderer* sprite = SpriteRenderer.Get();
    if (!sprite) {
        _nowInTransition = false;
        return _colorFade = {};
    }
    _colorFade = engine::Tweens::Colour([sprite] { return sprite->GetColor(); },
                                        [sprite](engine::Color c) { sprite->SetColor(c); }, to, kFadeSeconds)
                     .TieTo(SpriteRenderer)
                     .WhenDone([this] { _nowInTransition = false; });
    return _colorFade;
}

// She re-forms from her restart flight standing, and may stand in a switch: a flip then would
// undo the restart's start states as she arrives, so the switch waits for her to be back.
void IceSwitch::OnTriggerEnter(engine::Collider&) {
    if (_nowInTransition) return;
    if (const PlayerCharacter* character = PlayerCharacter::Instance(); character && character->NowInFly()) return;
    if (SFXPlayer* sounds = sfxPlayer_.Get()) sounds->PlayByIndex(0);
    SetMelt(!IsUsed());
}

void IceSwitch::SetMelt(bool isMelt) {
    _nowInTransition = true;
    if (engine::SceneObject* vfx = (isMelt ? meltVfx : icedVfx).Get()) vfx->Activate();
    GameManager::SetPause(true);
    // Hosted by the lasting helper, not the switch: the pause must be withdrawn even if the
    // switch is put away meanwhile.
    UUtil::WaitTime(
        kBroadcastDelay,
        [channel = eventChannel] {
            GameManager::SetPause(false);
            if (!Channel().Empty()) Channel().Raise(channel);
        },
        true);
    if (engine::SpriteRenderer* sprite = SpriteRenderer.Get()) {
        engine::Tweens::RotateBy(sprite->GetTransform(), {0, 360, 0}, kTurnSeconds, engine::TransformSpace::Local)
            .WithEase(engine::Ease::Linear)
            .UsingClock(engine::TweenClock::RealFrame);
        sprite->SetColor(engine::Color::White());
    }
    FadeTo(isMelt ? meltedColor : icedColor).UsingClock(engine::TweenClock::RealFrame);
    SetIsUsed(isMelt);
}
