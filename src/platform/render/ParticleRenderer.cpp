/*
 * Turns each live particle of the ParticleSystem on the same object into one placed shape, adding
 * nothing when there is no such system.
 */
#include "platform/render/ParticleRenderer.h"

#include <cmath>

#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeBatch.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void ParticleRenderer::AppendTo(ShapeBatch& batch) const {
    const ParticleSystem* system = Object().Find<ParticleSystem>();
    if (!system) return;
    for (const Particle& p : system->Particles()) {
        const float size = system->SizeOf(p);
        const float turn = p.rotation * kDegToRad;
        PlacedShape s;
        s.axisX = {std::cos(turn), std::sin(turn), 0};
        s.axisY = {-std::sin(turn), std::cos(turn), 0};
        // With size 2, no turn and pivot (0, 0.5, 0), the centre lies 1 above the particle and the
        // lower edge on it.
        s.center = p.position + (s.axisX * pivot_.x + s.axisY * pivot_.y + Vector3{0, 0, pivot_.z}) * size;
        s.half = {size * 0.5f, size * 0.5f};
        s.kind = kind_;
        s.bottom = s.top = system->ColorOf(p);
        s.glow = glow_ * size;
        batch.Add(s);
    }
}

}  // namespace engine
