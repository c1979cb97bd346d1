/*
 * Gives the renderer a cloned material at creation, then sets its emission at once or through a
 * routine that moves it step by step. The routine shares ownership of the material and fixes its
 * rate from the value it finds at its start. Each step begins from the material's present value,
 * so routines that overlap, or a SetEmission in between, act on one another.
 */
#include "effects/MaterialEmissionController.h"

#include <cmath>

#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

namespace {

constexpr float kUnscaledStep = 0.02f;

// Never oversteps: from 0.95 towards 1 with a step of 0.1 the result is exactly 1.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void MaterialEmissionController::OnCreate() {
    engine::Component::OnCreate();
    engine::Drawable* renderer = Object().Find<engine::Drawable>();
    if (!renderer) return;
    renderer->SetMaterial(renderer->GetMaterial()->Clone());
    // Stays empty when the object has no drawable, and the other methods then do nothing.
    renderer_ = engine::Ref<engine::Drawable>(renderer);
}

void MaterialEmissionController::SetEmission(float value) {
    if (engine::Drawable* renderer = renderer_.Get()) renderer->GetMaterial()->SetFloat(Emission, value);
}

void MaterialEmissionController::TweenEmission(float endValue, float duration, bool yoyo, bool ignoreTimeScale) {
    engine::Drawable* renderer = renderer_.Get();
    if (!renderer || duration <= 0) return;
    StartRoutine(Animate(renderer->GetMaterial(), endValue, duration, yoyo, ignoreTimeScale));
}

engine::Routine MaterialEmissionController::Animate(std::shared_ptr<engine::Material> material, float endValue,
                                                    float duration, bool yoyo, bool ignoreTimeScale) {
    const float startValue = material->Float(Emission);
    // Units per second: from 0.2 to 1 in 2 seconds the rate is 0.4, so an unscaled step moves the
    // value by 0.008.
    const float rate = std::fabs(startValue - endValue) / duration;
    for (int leg = 0; leg < (yoyo ? 2 : 1); ++leg) {
        const float target = leg == 0 ? endValue : startValue;
        // While game time stands still the scaled step is 0, so t does not grow and the routine
        // waits on.
        for (float t = 0; t < duration;) {
            if (ignoreTimeScale) {
                co_await engine::RealSeconds(kUnscaledStep);
            } else {
                co_await engine::NextFrame{};
            }
            // The unscaled clock moves by exactly one step however long the wait really took.
            const float step = ignoreTimeScale ? kUnscaledStep : engine::Time::FrameSeconds();
            material->SetFloat(Emission, MoveTowards(material->Float(Emission), target, rate * step));
            t += step;
        }
    }
}
