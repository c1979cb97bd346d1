/*
 * Swaps the scene's reverb between this object's own zone and the current global one, with IsUsed
 * recording which side is on. Run makes the swap, and Restart and Reuse undo it through
 * SwitchToIdle. The stage manager holds the object as restartable between OnEnable and OnDisable,
 * and the option value methods carry the preset, distances and gate placements to and from level
 * data.
 */
#include "sound/LocalReverbZone.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "sound/GlobalReverbZone.h"
#include "stage/StageManager.h"

namespace {

// The third component is an angle, not a depth: (3, 5, 90) puts the gate at x 3, y 5, z 0, turned
// 90 degrees about z.
void Place(KivUtility::GateEntry::GateEntryEvent* gate, engine::Vector3 placement) {
    if (!gate) return;
    engine::Transform& t = gate->GetTransform();
    t.SetPosition({placement.x, placement.y, 0});
    t.SetRotation(engine::Quaternion::Euler(0, 0, placement.z));
}

// An unset gate is written as all zeros, and Place skips an unset gate when reading back.
engine::Vector3 PlacementOf(const KivUtility::GateEntry::GateEntryEvent* gate) {
    if (!gate) return {};
    const engine::Transform& t = gate->GetTransform();
    const engine::Vector3 p = t.Position();
    return {p.x, p.y, t.Rotation().EulerAngles().z};
}

}  // namespace

engine::ReverbZone* LocalReverbZone::ReverbZone() const {
    // Looked up on first need and then kept, so the option methods work even if they are called
    // before OnCreate.
    if (!_reverbZone) {
        if (auto* zone = Object().Find<engine::ReverbZone>()) _reverbZone = engine::Ref<engine::ReverbZone>(*zone);
    }
    return _reverbZone.Get();
}

void LocalReverbZone::OnCreate() { static_cast<void>(ReverbZone()); }

void LocalReverbZone::Run() {
    if (IsUsed()) return;
    SetIsUsed(true);
    if (auto* zone = ReverbZone()) zone->SetEnabled(true);
    // The global zone is asked for at each switch rather than stored, as another one may have
    // become current since.
    if (auto* global = GlobalReverbZone::Current()) global->SetEnabled(false);
}

void LocalReverbZone::Restart() {
    // Without this check, restarting an idle zone would switch the global reverb back on while
    // another local zone is running.
    if (!IsUsed()) return;
    SwitchToIdle();
}

void LocalReverbZone::SwitchToIdle() {
    SetIsUsed(false);
    if (auto* zone = ReverbZone()) zone->SetEnabled(false);
    if (auto* global = GlobalReverbZone::Current()) global->SetEnabled(true);
}

void LocalReverbZone::Reuse(const stage::TransformData& tData) {
    // A running zone gives the global reverb back before the object is set up for its next use.
    if (IsUsed()) SwitchToIdle();
    ReusableObject::Reuse(tData);
}

void LocalReverbZone::OnEnable() {
    // OnDisable tests the same flag, so it must not change while the object is enabled, or adding
    // and removing would no longer pair up.
    if (usedAsNormalObject) return;
    if (auto* manager = stage::StageManager::Instance()) manager->AddRestartableObject(*this);
}

void LocalReverbZone::OnDisable() {
    ReusableObject::OnDisable();
    if (usedAsNormalObject) return;
    if (auto* manager = stage::StageManager::Instance()) manager->RemoveRestartableObject(*this);
}

void LocalReverbZone::SetOptionValue(const stage::OptionValue& optionValue) {
    ReusableObject::SetOptionValue(optionValue);
    if (auto* zone = ReverbZone()) {
        // A number that matches no preset leaves the preset as it was, while the distances and
        // gates are still applied.
        if (const auto preset = engine::ReverbPresetFromNumber(optionValue.intOption)) {
            zone->SetPreset(*preset);
        } else {
            engine::Log::Error("Local reverb zone: no reverb preset " + std::to_string(optionValue.intOption) +
                               "; the zone keeps " + std::string(engine::ToString(zone->Preset())));
        }
        zone->SetMinDistance(optionValue.floatOption1);
        zone->SetMaxDistance(optionValue.floatOption2);
    }
    Place(gate1.Get(), optionValue.vectorOption1);
    Place(gate2.Get(), optionValue.vectorOption2);
}

// Mirrors SetOptionValue field by field; a change to one needs the same change in the other, or
// saved levels would read back differently.
stage::OptionValue LocalReverbZone::GetOptionValue() const {
    stage::OptionValue value;
    if (const auto* zone = ReverbZone()) {
        value.intOption = static_cast<std::int32_t>(zone->Preset());
        value.floatOption1 = zone->MinDistance();
        value.floatOption2 = zone->MaxDistance();
    }
    value.vectorOption1 = PlacementOf(gate1.Get());
    value.vectorOption2 = PlacementOf(gate2.Get());
    value.boolOption = false;
    return value;
}
