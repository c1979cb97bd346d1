#pragma once

#include "platform/render/Drawable.h"
#include "platform/scene/Ref.h"

// Pulses the "_Emission" of its renderer's material slowly between two values on the game
// clock. Renderers sharing the material pulse together, in one phase.
class EmissionPulse : public engine::Component {
public:
    float low = 0.1f;
    float high = 0.6f;
    float period = 2.4f;  // seconds for a full pulse

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Drawable> renderer_;
};
