/*
 * Shakes the target by setting a random offset each frame, scaled by a strength that rises, holds
 * and falls, then returns it to where it began. A new Impulse replaces a running shake.
 */
#include "widgets/UIVibration.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace KivUI {

void UIVibration::PutBack() {
    if (auto* t = target.Get()) t->SetAnchoredPosition(originPos_);
}

void UIVibration::Impulse(float mag, float att, float sus, float dec) {
    if (!vibeRoutine_.IsEmpty()) {
        StopRoutine(vibeRoutine_);
        // Vibe takes the current position as its origin, so without this a shake cut short would
        // leave its offset in the next one.
        PutBack();
        vibeRoutine_ = {};
    }
    vibeRoutine_ = StartRoutine(Vibe(mag, att, sus, dec));
}

engine::Routine UIVibration::Vibe(float mag, float att, float sus, float dec) {
    float m = 0;
    if (auto* t = target.Get()) originPos_ = t->AnchoredPosition();
    float elapsed = 0;
    const float total = att + sus + dec;
    while (elapsed < total) {
        const float dt = engine::Time::FrameSeconds();
        if (elapsed < att) {
            // An attack of 0 never gets here, so it never divides by zero; a magnitude of 1.2 over
            // 0.5 s adds 0.24 in a 0.1 s frame.
            m += mag * dt / att;
        } else if (elapsed > att + sus) {
            m -= mag * dt / dec;
        } else {
            m = mag;
        }
        // A random point inside the unit circle.
        const float angle = engine::Random::Range(0, 2 * engine::kPi);
        // The square root spreads the points evenly over the circle's area; a plain random radius
        // would crowd them at the middle.
        const float radius = std::sqrt(engine::Random::Range(0, 1));
        const engine::Vector2 offset{std::cos(angle) * radius, std::sin(angle) * radius};
        if (auto* t = target.Get()) t->SetAnchoredPosition(originPos_ + offset * (m * kCanvasMultiplier));
        co_await engine::NextFrame{};
        elapsed += engine::Time::FrameSeconds();
    }
    PutBack();
    vibeRoutine_ = {};
}

}  // namespace KivUI
