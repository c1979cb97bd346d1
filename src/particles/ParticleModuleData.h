#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ParticleSettings.h"
#include "stage/TransformData.h"

namespace engine {
class ParticleSystem;
}

namespace InGame {

// A snapshot of a particle system's settings, for tools: the running game neither makes nor
// reads one. Each record reads its part of the system when made; a default one is empty.

// Per-axis values of a setting the system keeps for the view axis alone.
struct MinMax3D {
    engine::RandomRange xx, yy, zz;
    MinMax3D() = default;
    MinMax3D(engine::RandomRange x, engine::RandomRange y, engine::RandomRange z) : xx(x), yy(y), zz(z) {}
    bool operator==(const MinMax3D&) const = default;
};

struct MainModule {
    float duration = 0;
    bool looping = false;
    bool prewarm = false;
    engine::RandomRange startDelay, lifeTime, speed, startSize;
    // Particles are flat and square: the size is the same on every axis.
    bool use3DStartSize = false;
    MinMax3D start3DSize;
    engine::RandomRange startRotation;  // degrees about the view axis
    // Particles turn about the view axis alone: z of the three.
    bool use3DRotation = false;
    MinMax3D start3DRotation;
    engine::ColorRange color;
    float gravityModifier = 0;
    float simulationSpeed = 0;
    std::int32_t maxParticles = 0;

    MainModule() = default;
    explicit MainModule(const engine::ParticleSystem& ps);
    bool operator==(const MainModule&) const = default;
};

struct EmissionModule {
    engine::RandomRange rateOverTime, rateOverDistance;
    std::vector<engine::ParticleBurst> bursts;

    EmissionModule() = default;
    explicit EmissionModule(const engine::ParticleSystem& ps);
    bool operator==(const EmissionModule&) const = default;
};

struct ShapeModule {
    std::int32_t shapeType = 0;  // an engine::EmitterShape
    engine::Vector3 position, rotation, scale;

    ShapeModule() = default;
    explicit ShapeModule(const engine::ParticleSystem& ps);
    bool operator==(const ShapeModule&) const = default;
};

// The particle renderer on the system's object; zeros when it has none.
struct RendererModule {
    engine::Vector3 pivot;
    std::int32_t sortingLayerID = 0;
    std::int32_t orderInLayer = 0;

    RendererModule() = default;
    explicit RendererModule(const engine::ParticleSystem& ps);
    bool operator==(const RendererModule&) const = default;
};

struct ParticleModuleData {
    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    RendererModule renderer;
    stage::TransformData tData;  // world position and rotation, local scale

    ParticleModuleData() = default;
    explicit ParticleModuleData(const engine::ParticleSystem& ps);
    bool operator==(const ParticleModuleData&) const = default;
};

}  // namespace InGame
