#include "objects/Ice.h"

#include <algorithm>
#include <cmath>

#include "objects/IceSwitch.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerCharacter.h"
#include "sound/SFXPlayer.h"
#include "stage/StageManager.h"

namespace {
constexpr int kFreezeSound = 0;
constexpr int kMeltSound = 1;
}  // namespace

void Ice::OnCreate() {
    ReusableObject::OnCreate();
    renderer_ = Object().Find<engine::SpriteRenderer>();
    collider_ = Object().Find<engine::BoxCollider>();
    sfxPlayer_ = Object().Find<SFXPlayer>();
}

void Ice::OnEnable() {
    ReusableObject::OnEnable();
    IceSwitch::OnTriggered().Add(this, &Ice::SetMelt);
}

void Ice::OnDisable() {
    ReusableObject::OnDisable();
    IceSwitch::OnTriggered().Remove(this, &Ice::SetMelt);
    // A routine dies with the object; its handle must not outlive it.
    _meltCor = {};
    _hardenWhenClear = false;
}

void Ice::Reuse(const stage::TransformData& tData) {
    ReusableObject::Reuse(tData);
    isSaveTreeSaved_ = false;
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->AddRestartableObject(*this);
}

void Ice::Sleep() {
    ReusableObject::Sleep();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
}

// The manager may outlive this object within the frame; it must not restart a freed one.
void Ice::OnDestroy() {
    ReusableObject::OnDestroy();
    if (stage::StageManager* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
}

void Ice::SetOptionValue(const stage::OptionValue& optionValue) {
    eventChannel = optionValue.intOption;
    startWithMelt = optionValue.boolOption;
    Init(startWithMelt);
}

stage::OptionValue Ice::GetOptionValue() const {
    stage::OptionValue value;
    value.intOption = eventChannel;
    value.boolOption = startWithMelt;
    return value;
}

void Ice::Restart() {
    RestartMelt(startWithMelt);
    Init(startWithMelt);
}

void Ice::Init(bool isMelt) {
    SetIsUsed(isMelt);
    if (engine::SpriteRenderer* sprite = renderer_.Get()) {
        sprite->GetMaterial()->SetFloat(ShaderProp_Alpha, isMelt ? meltedAlpha : 1.0f);
    }
    SetSolid(!isMelt);
    if (isMelt) {
        onMelt.Raise();
    } else {
        onIced.Raise();
    }
}

void Ice::SetMelt(std::int32_t channel) {
    if (channel != eventChannel) return;
    SetIsUsed(!IsUsed());
    SFXPlayer* sounds = sfxPlayer_.Get();
    if (!IsUsed()) {
        onIced.Raise();
        if (sounds) sounds->PlayByIndex(kFreezeSound);
    } else {
        if (engine::SceneObject* vfx = meltVfx.Get()) vfx->Activate();
        onMelt.Raise();
        if (sounds) sounds->PlayByIndex(kMeltSound);
    }
    SetSolid(!IsUsed());
    RestartMelt(IsUsed());
}

void Ice::RestartMelt(bool isMelt) {
    if (!_meltCor.IsEmpty()) StopRoutine(_meltCor);
    _meltCor = {};
    // An asleep block runs no routine (its state is set again when it is placed), and the
    // routine's first step never ends it, so the handle stays live until its last step.
    if (!renderer_ || !Object().IsActiveInTree()) return;
    _meltCor = StartRoutine(Melt(isMelt));
}

engine::Routine Ice::Melt(bool isMelt) {
    engine::Material& material = *renderer_->GetMaterial();
    if (!isMelt) {
        material.SetFloat(ShaderProp_Fresnel, brightFresnel);
        material.SetFloat(ShaderProp_Alpha, 1);
    }
    float fresnel = material.Float(ShaderProp_Fresnel);
    float alpha = material.Float(ShaderProp_Alpha, 1);
    float f = 0;
    co_await engine::NextFrame{};
    while (true) {
        const float dt = engine::Time::FrameSeconds();
        const float t = std::min(2.5f * dt, 1.0f);
        if (isMelt) {
            alpha += (meltedAlpha - alpha) * t;
            material.SetFloat(ShaderProp_Alpha, alpha);
        } else {
            fresnel += (startFresnel - fresnel) * t;
            material.SetFloat(ShaderProp_Fresnel, fresnel);
        }
        f += dt;
        if (f >= 1) break;
        co_await engine::NextFrame{};
    }
    material.SetFloat(ShaderProp_Alpha, isMelt ? meltedAlpha : 1.0f);
    _meltCor = {};
}

void Ice::SetSolid(bool solid) {
    _hardenWhenClear = solid && HoldsHeroine();
    if (engine::BoxCollider* box = collider_.Get()) box->SetEnabled(solid && !_hardenWhenClear);
}

void Ice::OnPhysicsStep() {
    if (!_hardenWhenClear || HoldsHeroine()) return;
    _hardenWhenClear = false;
    if (engine::BoxCollider* box = collider_.Get()) box->SetEnabled(true);
}

// Her capsule's bounds against the block's box, in the block's own frame (the level may be
// turned): a block frozen around her would hold her for good.
bool Ice::HoldsHeroine() const {
    const PlayerCharacter* character = PlayerCharacter::Instance();
    const engine::CapsuleCollider* capsule = character ? character->Collider() : nullptr;
    const engine::BoxCollider* box = collider_.Get();
    if (!capsule || !box || !capsule->IsRunning()) return false;
    const engine::Transform& block = GetTransform();
    const engine::Transform& her = capsule->GetTransform();
    const engine::Vector3 centre = block.InverseTransformDirection(her.TransformPoint(capsule->Centre()) - block.Position());
    const engine::Vector3 scale = block.LossyScale();
    const float halfWidth = std::abs(scale.x * box->Size().x) / 2;
    const float halfHeight = std::abs(scale.y * box->Size().y) / 2;
    // Upright she reaches her radius across and half her height along; in a turned level,
    // the larger of the two either way.
    const engine::Quaternion turn = block.Rotation();
    const bool upright = turn.w * turn.w > 0.99f;
    const float reach = std::max(capsule->Radius(), capsule->Height() / 2);
    const float across = upright ? capsule->Radius() : reach;
    const float along = upright ? capsule->Height() / 2 : reach;
    constexpr float kSkin = 0.02f;  // touching the face from outside is not being inside
    return std::abs(centre.x) < halfWidth + across - kSkin && std::abs(centre.y) < halfHeight + along - kSkin;
}
