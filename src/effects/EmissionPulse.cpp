/*
 * Writes a cosine wave of the game clock into the material each frame, and does nothing without a
 * renderer or with a period of zero or less.
 */
#include "effects/EmissionPulse.h"

#include <cmath>
#include <numbers>

#include "effects/MaterialEmissionController.h"
#include "platform/runtime/Time.h"
#include "platform/scene/SceneObject.h"

void EmissionPulse::OnCreate() {
    engine::Component::OnCreate();
    renderer_ = engine::Ref<engine::Drawable>(Object().Find<engine::Drawable>());
}

void EmissionPulse::OnFrame() {
    engine::Drawable* renderer = renderer_.Get();
    if (!renderer || period <= 0) return;
    const double phase = std::fmod(engine::Time::Now() / period, 1.0);
    // Phase 0 gives 0, a quarter 0.5 and a half 1, so a pulse starts and ends at low.
    const float wave = 0.5f * (1.0f - static_cast<float>(std::cos(2 * std::numbers::pi * phase)));
    renderer->GetMaterial()->SetFloat(MaterialEmissionController::Emission, low + (high - low) * wave);
}
