/*
 * Builds short one-burst particle effects from a table, one template for each row. A row supplies
 * the colour, count, speed and gravity, and the builder adds the shared timing, cone shape, fade
 * and random scale.
 */
#include "content/templates/EffectTemplates.h"

#include "particles/ParticleVfx.h"
#include "platform/assets/Assets.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace content {
namespace {

struct Puff {
    const char* address;
    engine::Color color;
    int count;
    // The top speed; the slowest particle gets half, so the splash at 5 throws at 2.5 to 5.
    float speed;
    float gravity;
};

// Dust is slow and nearly weightless, while water starts faster and falls with twelve times the
// gravity.
constexpr Puff kPuffs[] = {
    {"Jump Dust", {0.92f, 0.80f, 0.62f, 0.8f}, 8, 2.0f, 0.1f},
    {"Water Splash", {0.55f, 0.80f, 1.00f, 0.9f}, 14, 5.0f, 1.2f},
};

engine::SceneObject& BuildPuff(engine::Transform* parent, const Puff& puff) {
    auto& root = engine::SceneObject::Create(puff.address, parent);
    auto& system = root.Attach<engine::ParticleSystem>();
    system.main.duration = 0.1f;
    system.main.lifetime = {0.35f, 0.6f};
    system.main.speed = {puff.speed * 0.5f, puff.speed};
    system.main.startSize = {0.12f, 0.28f};
    system.main.startColor = {puff.color, puff.color};
    system.main.gravityModifier = puff.gravity;
    // Has to stay at or above the largest count in the table, now 14, or a burst would be cut
    // short.
    system.main.maxParticles = 32;
    system.main.stopAction = engine::ParticleStopAction::Deactivate;  // back to the pool when done
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, puff.count, 1, 0}};
    system.shape.type = engine::EmitterShape::Cone;
    system.shape.angle = 70;
    system.shape.radius = 0.3f;
    system.overLifetime.fadeColor = true;
    system.overLifetime.endColor = {puff.color.r, puff.color.g, puff.color.b, 0};
    // Particles swell as they fade: one that starts at 0.28 ends near 0.45.
    system.overLifetime.endSizeFactor = 1.6f;
    root.Attach<engine::ParticleRenderer>().SetGlow(0.3f);
    auto& vfx = root.Attach<InGame::ParticleVfx>();
    vfx.useRandomSize = true;
    vfx.minSize = 0.8f;
    vfx.maxSize = 1.2f;
    return root;
}

}  // namespace

void RegisterEffectTemplates() {
    for (const Puff& puff : kPuffs) {
        engine::Assets::RegisterTemplate(puff.address, puff.address, [&puff](engine::Transform* parent) -> engine::SceneObject& {
            return BuildPuff(parent, puff);
        });
    }
}

}  // namespace content
