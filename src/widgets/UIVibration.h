#pragma once

#include "platform/core/Math.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRect.h"

namespace KivUI {

// Shakes an interface element with an attack, sustain and decay envelope, in game time.
class UIVibration : public engine::Component {
public:
    engine::Ref<engine::ui::UiRect> target;
    float magnitude = 1.2f;
    float attack = 0;
    float sustain = 0.2f;
    float decay = 0.5f;

    void Impulse(float mag, float att, float sus, float dec);
    void ImpulsePreset() { Impulse(magnitude, attack, sustain, decay); }

    // Interface units moved per unit of magnitude. Our canvases are drawn straight on the
    // screen, never at a distance in front of a camera.
    static constexpr float kCanvasMultiplier = 10.0f;

private:
    engine::Routine Vibe(float mag, float att, float sus, float dec);
    void PutBack();

    engine::RoutineHandle vibeRoutine_;
    engine::Vector2 originPos_;
};

}  // namespace KivUI
