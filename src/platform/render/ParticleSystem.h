#pragma once

#include <span>
#include <vector>

#include "platform/core/Event.h"
#include "platform/render/ParticleSettings.h"
#include "platform/scene/Component.h"

namespace engine {

class Collider;

// Its colour and size for its age are not kept: ParticleSystem::ColorOf and SizeOf work them
// out when they are drawn or read, so a run that never draws never pays for them.
struct Particle {
    Vector3 position;  // world space
    Vector3 velocity;
    Color startColor;
    float startSize = 1;
    float rotation = 0;
    float age = 0;
    float lifetime = 1;
};

struct ParticleCollision {
    Collider* other = nullptr;
    Vector3 intersection;
    Vector3 normal;
    Vector3 velocity;
};

// A CPU particle system simulated in world space in game time. Room for maxParticles is made
// when it plays, so a running system allocates nothing. The object's scale scales the shape,
// and a particle's start size and speed by the larger of its x and y, so a scaled effect is
// the same effect, bigger.
class ParticleSystem : public Component {
public:
    ParticleMainSettings main;
    ParticleEmissionSettings emission;
    ParticleShapeSettings shape;
    ParticleLifetimeSettings overLifetime;
    ParticleCollisionSettings collision;

    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    void Clear();
    [[nodiscard]] bool IsPlaying() const { return playing_; }
    // Playing, or particles still alive.
    [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
    [[nodiscard]] std::span<const Particle> Particles() const { return particles_; }
    // A live particle's colour and size for its age, by this system's over-lifetime settings.
    [[nodiscard]] Color ColorOf(const Particle& p) const;
    [[nodiscard]] float SizeOf(const Particle& p) const;
    // Emits `count` particles at once.
    void Emit(int count);

    // Raised once per frame per collider hit, with every hit on that collider this frame.
    Event<Collider&, std::span<const ParticleCollision>> OnParticleCollision;

    // Advances the simulation; the frame pass calls it with the frame's game time.
    void Simulate(float seconds);

    // Resting off screen, it simulates nothing; waking, it catches up on what it missed. Only
    // while its particles stay within the rest reach of the emitter.
    [[nodiscard]] bool MayRest() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnRestEnd(float seconds) override;

private:
    void Spawn();
    void EmitFor(float from, float to);
    void Collide(Particle& p, Vector3 from);
    void ReportCollisions();
    void Finish();

    std::vector<Particle> particles_;
    std::vector<ParticleCollision> hits_;   // this frame's
    std::vector<ParticleCollision> group_;  // the hits on one collider, as reported
    bool started_ = false;  // played since it was last enabled: finishing means something
    bool playing_ = false;
    float time_ = 0;       // into the current cycle, after the delay
    float delayLeft_ = 0;
    float rateCarry_ = 0;
    float distanceCarry_ = 0;
    Vector3 lastEmitterPosition_;
};

}  // namespace engine
