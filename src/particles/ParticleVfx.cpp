/*
 * Wakes a pooled particle effect, at a random size if asked, and plays a sound where its particles
 * hit. Collisions are subscribed to once, in OnCreate, and only if the system's settings report
 * them at that moment.
 */
#include "particles/ParticleVfx.h"

#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"

namespace InGame {

void ParticleVfx::OnCreate() {
    PoolObject<ParticleVfx>::OnCreate();
    particleSystem_ = engine::Ref<engine::ParticleSystem>(Object().Find<engine::ParticleSystem>());
    engine::ParticleSystem* system = particleSystem_.Get();
    if (system && system->collision.enabled && system->collision.reportCollisions) {
        // A negative maximum cast to size_t would ask for an enormous reserve, hence the clamp to
        // 0.
        _collisionEvents.reserve(static_cast<std::size_t>(std::max(0, system->main.maxParticles)));
        system->OnParticleCollision.Add(this, &ParticleVfx::OnParticleCollision);
    }
}

void ParticleVfx::WakeUp() {
    Object().Activate();
    if (useRandomSize) {
        const float factor = engine::Random::Range(minSize, maxSize);
        // Sets the scale instead of multiplying it, so repeated wakes do not compound.
        GetTransform().SetLocalScale({factor, factor, factor});
    }
    wakeUpEvent.Raise();
}

void ParticleVfx::OnParticleCollision(engine::Collider&, std::span<const engine::ParticleCollision> events) {
    _collisionEvents.assign(events.begin(), events.end());
    if (!useSoundOnCollision) return;
    SFXPlayer* player = sfx.Get();
    if (!player) return;
    for (const engine::ParticleCollision& e : _collisionEvents) {
        // One player serves all hits, so it must be moved before each sound.
        player->GetTransform().SetPosition(e.intersection);
        player->PlayByIndex(0);
    }
}

}  // namespace InGame
