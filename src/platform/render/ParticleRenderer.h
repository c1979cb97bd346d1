#pragma once

#include "platform/render/Drawable.h"
#include "platform/render/Shape.h"

namespace engine {

// Draws the particles of the ParticleSystem on its object as code-drawn shapes, each at its
// particle's size, colour and turn, all in the system's one sorting slot and material, so a
// system is one run of shapes however many particles it has.
class ParticleRenderer : public Drawable {
public:
    [[nodiscard]] ShapeKind Kind() const { return kind_; }
    void SetKind(ShapeKind kind) { kind_ = kind; }
    // Halo reach as a share of each particle's size.
    [[nodiscard]] float Glow() const { return glow_; }
    void SetGlow(float glow) { glow_ = glow > 0 ? glow : 0.0f; }
    // Where each shape sits from its particle, in particle sizes along the particle's own turn:
    // (0, 0.5, 0) stands it on its particle instead of centring it.
    [[nodiscard]] Vector3 Pivot() const { return pivot_; }
    void SetPivot(Vector3 pivot) { pivot_ = pivot; }

    void AppendTo(ShapeBatch& batch) const override;

private:
    ShapeKind kind_ = ShapeKind::Circle;
    float glow_ = 0;
    Vector3 pivot_;
};

}  // namespace engine
