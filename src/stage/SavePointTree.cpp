/*
 * Lights a checkpoint when a collider enters its trigger, and tells the stage manager where and
 * facing which way to restart. IsUsed gates the trigger, so a tree already lit ignores further
 * touches; Activate itself makes no such check. Each part is optional: an empty reference is
 * skipped and the rest still runs.
 */
#include "stage/SavePointTree.h"

#include "stage/StageManager.h"

namespace stage {
namespace {

constexpr float kLitEmission = 5;

void Show(engine::Component* component, bool shown) {
    if (component) component->Object().Activate(shown);
}

}  // namespace

void SavePointTree::OnCreate() {
    ReusableObject::OnCreate();
    ShowLitParts(false);
    Show(activationParticle.Get(), false);
}

void SavePointTree::Reuse(const stage::TransformData& tData) {
    ReusableObject::Reuse(tData);
    if (MaterialEmissionController* controller = mec.Get()) controller->SetEmission(0);
    ShowLitParts(false);
}

void SavePointTree::SetOptionValue(const stage::OptionValue& optionValue) {
    startFaceLeft = optionValue.intOption == 1;
}

stage::OptionValue SavePointTree::GetOptionValue() const {
    stage::OptionValue value;
    // Only 1 and 0 are written back, so a stored option of 7 reads as facing right and returns as
    // 0.
    value.intOption = startFaceLeft ? 1 : 0;
    return value;
}

void SavePointTree::OnTriggerEnter(engine::Collider&) {
    if (!IsUsed()) Activate();
}

void SavePointTree::Activate() {
    SetIsUsed(true);
    if (InGame::ParticleVfx* effect = activationParticle.Get()) effect->WakeUp();
    Show(idleParticle.Get(), true);
    if (MaterialEmissionController* controller = mec.Get()) controller->SetEmission(kLitEmission);
    if (StageManager* manager = StageManager::Instance()) {
        // Without a revive point the manager keeps its current restart point, but the facing below
        // is still set.
        if (engine::SceneObject* point = revivePoint.Get()) manager->SetRestartPoint(&point->GetTransform());
        manager->SetFaceLeftOnRestart(startFaceLeft);
    }
    if (engine::SpriteRenderer* light = pinLight.Get()) light->Object().Activate();
}

void SavePointTree::ShowLitParts(bool shown) {
    Show(idleParticle.Get(), shown);
    Show(pinLight.Get(), shown);
}

}  // namespace stage
