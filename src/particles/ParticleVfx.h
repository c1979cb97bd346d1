#pragma once

#include <span>
#include <vector>

#include "sound/SFXPlayer.h"
#include "pool/PoolObject.h"
#include "platform/core/Event.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Ref.h"

namespace InGame {

// A short pooled effect: a particle system that deactivates its object when it finishes,
// which returns the copy to its pool.
class ParticleVfx : public ObjectPoolSystem::PoolObject<ParticleVfx> {
public:
    bool useRandomSize = false;
    float minSize = 1;
    float maxSize = 1;
    engine::Event<> wakeUpEvent;
    bool useSoundOnCollision = false;
    engine::Ref<SFXPlayer> sfx;  // moved to each hit point to play its first sound

    [[nodiscard]] engine::ParticleSystem* ParticleSystem() const { return particleSystem_.Get(); }

    void WakeUp() override;

protected:
    void OnCreate() override;

private:
    void OnParticleCollision(engine::Collider& other, std::span<const engine::ParticleCollision> events);

    engine::Ref<engine::ParticleSystem> particleSystem_;
    std::vector<engine::ParticleCollision> _collisionEvents;
};

}  // namespace InGame
