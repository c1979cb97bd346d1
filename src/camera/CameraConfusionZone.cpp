/*
 * Rolls the camera by a given angle behind a paused spin and an exposure flash, and undoes it on a
 * stage restart. RotateCamera starts the spin, the flash and a timer together; the timer's
 * callback ends the pause and sets the final roll. The used flag links it to Restart, which spins
 * back only a view that was left rolled.
 */
#include "camera/CameraConfusionZone.h"

#include "camera/CameraSet.h"
#include "core/GameManager.h"
#include "core/UUtil.h"
#include "effects/PostProcessingController.h"
#include "platform/render/EffectSettings.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "stage/StageManager.h"

namespace CameraSystem {
namespace {

void PlaceGate(KivUtility::GateEntry::GateEntryEvent* gate, engine::Vector3 position) {
    if (gate) gate->GetTransform().SetPosition(position);
}

// A missing gate reads as the origin, so saving still works without one.
engine::Vector3 GatePosition(const KivUtility::GateEntry::GateEntryEvent* gate) {
    return gate ? gate->GetTransform().Position() : engine::Vector3{};
}

}  // namespace

float CameraConfusionZone::SpinSeconds() { return kSpinSeconds * engine::EffectSettings::Current().RollStretch(); }

void CameraConfusionZone::OnEnable() {
    ReusableObject::OnEnable();
    // Registration is what lets the stage manager reach this zone on a restart; OnDisable takes it
    // back, so a disabled zone does not stay listed.
    if (auto* manager = stage::StageManager::Instance()) manager->AddRestartableObject(*this);
}

void CameraConfusionZone::OnDisable() {
    ReusableObject::OnDisable();
    if (auto* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
}

void CameraConfusionZone::RotateCamera(float angle) {
    // Angle 0 clears the flag, so after Restart has turned the view upright a second restart does
    // not spin again.
    SetIsUsed(angle != 0);
    GameManager::SetPause(true);
    const float seconds = SpinSeconds();
    CameraSet* rig = CameraSet::Instance();
    engine::Tween spin;
    // Without a rig or camera there is no spin, but the timer below still runs and lifts the
    // pause.
    if (engine::Transform* eye = rig ? rig->MainCamTransform() : nullptr) {
        spin = engine::Tweens::RotateBy(*eye, {0, 0, kSpinDegrees}, seconds, engine::TransformSpace::Local)
                   .WithEase(engine::Ease::ExponentialIn)
                   .UsingClock(engine::TweenClock::RealFrame);
    }
    // The end is timed by the lasting helper, not the spin, which dies with the camera: the
    // pause must be withdrawn even if the level is left meanwhile.
    UUtil::WaitTime(
        seconds,
        [angle, spin] {
            // Dropped before the roll is set, so the spin cannot turn the camera further. Its 1200
            // degrees are three turns and 120 more, so it would not stop at the wanted angle by
            // itself.
            spin.Discard();
            GameManager::SetPause(false);
            // Looked up again, not captured: the rig seen at the start may be gone when the timer
            // fires.
            const CameraSet* set = CameraSet::Instance();
            const engine::Quaternion roll = engine::Quaternion::Euler(0, 0, angle);
            // The follow camera and the main camera get the same roll, so the two agree once play
            // resumes.
            if (engine::Transform* follow = set ? set->vCamTransform() : nullptr) follow->SetRotation(roll);
            if (engine::Transform* eye = set ? set->MainCamTransform() : nullptr) eye->SetRotation(roll);
        },
        true);
    if (auto* post = PostProcessingController::Instance()) {
        post->Exposure(seconds, kFlashExposure, engine::Ease::QuarticIn, true, true, {}, {});
    }
}

void CameraConfusionZone::Restart() {
    if (IsUsed()) RotateCamera(0);
}

void CameraConfusionZone::SetOptionValue(const stage::OptionValue& optionValue) {
    ReusableObject::SetOptionValue(optionValue);
    PlaceGate(gate1.Get(), optionValue.vectorOption1);
    PlaceGate(gate2.Get(), optionValue.vectorOption2);
}

stage::OptionValue CameraConfusionZone::GetOptionValue() const {
    stage::OptionValue value;
    value.vectorOption1 = GatePosition(gate1.Get());
    value.vectorOption2 = GatePosition(gate2.Get());
    return value;
}

}  // namespace CameraSystem
