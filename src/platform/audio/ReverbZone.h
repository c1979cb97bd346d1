#pragma once

#include "platform/audio/ReverbPresets.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace engine {

// Reverb around its scene object: sources within the minimum distance get the preset's full
// reverb, fading out linearly to none at the maximum distance. Each source takes the zone
// that reaches it most. Enabling the component switches the zone on.
class ReverbZone : public Component {
public:
    ~ReverbZone() override;

    [[nodiscard]] ReverbPreset Preset() const { return preset_; }
    void SetPreset(ReverbPreset preset);
    [[nodiscard]] float MinDistance() const { return minDistance_; }
    [[nodiscard]] float MaxDistance() const { return maxDistance_; }
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);

    // 0..1: how much of the reverb a sound at `position` gets.
    [[nodiscard]] float Reach(Vector3 position) const;
    // The device's effect slot, made on first use; 0 without a device or for Off.
    [[nodiscard]] unsigned EffectSlot();
    // The device closed: its slot went with it.
    void ForgetDeviceObjects();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DeleteDeviceObjects();

    ReverbPreset preset_ = ReverbPreset::Generic;
    float minDistance_ = 10;
    float maxDistance_ = 15;
    unsigned slot_ = 0;
    unsigned effect_ = 0;
};

}  // namespace engine
