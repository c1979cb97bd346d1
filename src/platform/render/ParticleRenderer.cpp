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
        const float turn = p.rotation * kDegToRad;
        PlacedShape s;
        s.axisX = {std::cos(turn), std::sin(turn), 0};
        s.axisY = {-std::sin(turn), std::cos(turn), 0};
        s.center = p.position + (s.axisX * pivot_.x + s.axisY * pivot_.y + Vector3{0, 0, pivot_.z}) * p.size;
        s.half = {p.size * 0.5f, p.size * 0.5f};
        s.kind = kind_;
        s.bottom = s.top = p.color;
        s.glow = glow_ * p.size;
        batch.Add(s);
    }
}

}  // namespace engine
