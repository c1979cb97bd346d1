#pragma once

#include "platform/scene/Component.h"

namespace engine {

// Where the game is heard from (it sits on the main camera). The most recently enabled
// listener hears; without one, sounds are heard from the world origin.
class SoundListener : public Component {
public:
    [[nodiscard]] static SoundListener* Current();

    // A low-pass over everything heard (a muffled pause screen): 1 open, towards 0 muffled.
    [[nodiscard]] float LowPass() const { return lowPass_; }
    void SetLowPass(float highFrequencyGain);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float lowPass_ = 1;
};

}  // namespace engine
