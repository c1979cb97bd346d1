#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Layers.h"

namespace engine {

// A setting that is one value or a random pick between two, drawn per particle.
struct RandomRange {
    float min = 0;
    float max = 0;
    RandomRange() = default;
    RandomRange(float value) : min(value), max(value) {}  // NOLINT(google-explicit-constructor)
    RandomRange(float low, float high) : min(low), max(high) {}
    [[nodiscard]] float Pick() const;
    bool operator==(const RandomRange&) const = default;
};

struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();
    [[nodiscard]] Color Pick() const;
    bool operator==(const ColorRange&) const = default;
};

// `count` particles at `time` seconds into each cycle of the system, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    float time = 0;
    int count = 1;
    int cycles = 1;
    float interval = 0;
    bool operator==(const ParticleBurst&) const = default;
};

enum class EmitterShape { Point, Circle, Sphere, Cone, Box };

// What the object does once a system that does not loop has finished.
enum class ParticleStopAction { None, Deactivate };

struct ParticleMainSettings {
    float duration = 1;
    bool looping = false;
    bool prewarm = false;
    bool playOnEnable = true;
    RandomRange startDelay;
    RandomRange lifetime{1};
    RandomRange speed{5};
    RandomRange startSize{1};
    RandomRange startRotation;  // degrees about the view axis
    ColorRange startColor;
    float gravityModifier = 0;  // times the standard 9.81 units/s² downwards
    float simulationSpeed = 1;
    int maxParticles = 100;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleEmissionSettings {
    RandomRange rateOverTime{10};      // particles per second
    RandomRange rateOverDistance;      // particles per unit the emitter moves
    std::vector<ParticleBurst> bursts;
};

// Where particles start and which way they fly, in the emitter's own space.
struct ParticleShapeSettings {
    EmitterShape type = EmitterShape::Cone;
    float radius = 1;
    float angle = 25;  // the cone's half opening, degrees, around its up axis
    Vector3 boxSize = Vector3::One();
    Vector3 position;
    Vector3 rotation;  // Euler degrees
    Vector3 scale = Vector3::One();
};

// How a particle changes as it ages: its colour goes from the start colour to endColor (when
// fadeColor), its size from the start size to endSizeFactor times it, and over the first
// fadeIn share of its life it grows from clear, so it does not pop into view.
struct ParticleLifetimeSettings {
    bool fadeColor = false;
    Color endColor = Color::Clear();
    float endSizeFactor = 1;
    float fadeIn = 0;  // 0..1
};

// Particles that hit a collider of these layers bounce off it (losing `bounce` of their speed)
// and, when reported, tell the system where.
struct ParticleCollisionSettings {
    bool enabled = false;
    bool reportCollisions = false;
    LayerMask layers = ~LayerMask{0};
    float bounce = 0.5f;
    float lifetimeLoss = 0;  // share of the remaining life lost on each hit
};

}  // namespace engine
