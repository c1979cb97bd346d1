#pragma once

#include "platform/audio/ReverbZone.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// The backdrop reverb of a whole scene: the reverb zone on its object, switched off while a
// local zone runs.
class GlobalReverbZone : public engine::Component {
public:
    // The zone of the most recently enabled global zone, or none.
    [[nodiscard]] static engine::ReverbZone* Current();
    [[nodiscard]] engine::ReverbZone* ReverbZone() const { return _reverbZone.Get(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ReverbZone> _reverbZone;
};
