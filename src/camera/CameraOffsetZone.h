#pragma once

#include "gates/GateEntryEvent.h"
#include "platform/core/Math.h"
#include "platform/scene/Ref.h"
#include "pool/IRestartable.h"
#include "pool/ReusableObject.h"

namespace CameraSystem {

// A level object with two gates whose events shift the camera by `offset` (the rig slides
// there). IsUsed means applied; further events are ignored until a restart removes the shift.
class CameraOffsetZone : public ReusableObject, public IRestartable {
public:
    engine::Vector3 offset;
    bool zApply = false;  // kept in the level data; applying does not read it
    engine::Ref<KivUtility::GateEntry::GateEntryEvent> gate1;
    engine::Ref<KivUtility::GateEntry::GateEntryEvent> gate2;

    // Nothing when applied already or while the heroine flies back to her restart point.
    void ApplyOffset();

    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }
    void Restart() override;
    void Reuse(const stage::TransformData& tData) override { ReusableObject::Reuse(tData); }
    void Sleep() override { ReusableObject::Sleep(); }
    // intOption gate2's angle; floatOption1/2 offset x, y; vectorOption1 (offset z, gate1 x,
    // gate1 y); vectorOption2 (gate2 x, gate2 y, gate1's angle); boolOption zApply. Angles are
    // degrees about z, written back in [0, 360).
    void SetOptionValue(const stage::OptionValue& optionValue) override;
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isSaveTreeSaved_ = false;
};

}  // namespace CameraSystem
