#pragma once

#include "gates/GateEntryEvent.h"
#include "platform/audio/ReverbZone.h"
#include "platform/scene/Ref.h"
#include "pool/IRestartable.h"
#include "pool/ReusableObject.h"

// A region with a reverb of its own: Run switches its zone on and the scene's global zone off,
// Restart the reverse. As a level object its two gates mark the region and a level restart
// returns it to idle. IsUsed tells whether it runs.
class LocalReverbZone : public ReusableObject, public IRestartable {
public:
    engine::Ref<KivUtility::GateEntry::GateEntryEvent> gate1;
    engine::Ref<KivUtility::GateEntry::GateEntryEvent> gate2;
    bool usedAsNormalObject = false;  // outside the level data: no restart registration

    // Nothing when already running.
    void Run();
    // Nothing when idle.
    void Restart() override;
    void Reuse(const stage::TransformData& tData) override;
    void Sleep() override { ReusableObject::Sleep(); }
    // intOption preset, floatOption1/2 minimum and maximum distance, vectorOption1/2 the gates'
    // (x, y, z angle in degrees).
    void SetOptionValue(const stage::OptionValue& optionValue) override;
    [[nodiscard]] stage::OptionValue GetOptionValue() const override;

    [[nodiscard]] bool IsSaveTreeSaved() const override { return isSaveTreeSaved_; }
    void SetIsSaveTreeSaved(bool saved) override { isSaveTreeSaved_ = saved; }
    [[nodiscard]] engine::ReverbZone* ReverbZone() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SwitchToIdle();

    mutable engine::Ref<engine::ReverbZone> _reverbZone;
    bool isSaveTreeSaved_ = false;
};
