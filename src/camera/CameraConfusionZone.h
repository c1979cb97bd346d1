#pragma once

#include "gates/GateEntryEvent.h"
#include "platform/scene/Ref.h"
#include "pool/IRestartable.h"
#include "pool/ReusableObject.h"

namespace CameraSystem {

// A level object with two gates whose events roll the view: the game holds still while the
// main camera spins three and a third turns with a flash of exposure, and the view is left
// rolled by the angle asked for. IsUsed means rolled by an angle other than 0; a restart spins
// it back upright.
class CameraConfusionZone : public ReusableObject, public IRestartable {
public:
    static constexpr float kSpinDegrees = 1200;
    static constexpr float kSpinSeconds = 2;  // real time; longer with reduced motion
    static constexpr float kFlashExposure = 9;

    engine::Ref<KivUtility::GateEntry::GateEntryEvent> gate1;
    engine::Ref<KivUtility::GateEntry::GateEntryEvent> gate2;

    // Spins and leaves the view rolled by `angle` degrees (0: upright).
    void RotateCamera(float angle);
    // The spin lasts kSpinSeconds, stretched when the player asked for gentler motion.
    [[nodiscard]] static float SpinSeconds();

    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }
    void Restart() override;
    void Reuse(const stage::TransformData& tData) override { ReusableObject::Reuse(tData); }
    void Sleep() override { ReusableObject::Sleep(); }
    // vectorOption1 and vectorOption2: the gates' world positions; nothing else is read.
    void SetOptionValue(const stage::OptionValue& optionValue) override;
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool isSaveTreeSaved_ = false;
};

}  // namespace CameraSystem
