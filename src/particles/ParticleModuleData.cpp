/*
 * Copies the settings of a particle system, its renderer and its transform into plain records.
 * ParticleModuleData hands the same system to each record's constructor, which reads its own part.
 * Nothing is written back to the system.
 */
#include "particles/ParticleModuleData.h"

#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace InGame {

// The system has one size and one angle, so the size is repeated on three axes and the angle goes
// into z alone; both 3D flags keep their false default.
MainModule::MainModule(const engine::ParticleSystem& ps)
    : duration(ps.main.duration),
      looping(ps.main.looping),
      prewarm(ps.main.prewarm),
      startDelay(ps.main.startDelay),
      lifeTime(ps.main.lifetime),
      speed(ps.main.speed),
      startSize(ps.main.startSize),
      start3DSize(ps.main.startSize, ps.main.startSize, ps.main.startSize),
      startRotation(ps.main.startRotation),
      start3DRotation({}, {}, ps.main.startRotation),
      color(ps.main.startColor),
      gravityModifier(ps.main.gravityModifier),
      simulationSpeed(ps.main.simulationSpeed),
      maxParticles(ps.main.maxParticles) {}

EmissionModule::EmissionModule(const engine::ParticleSystem& ps)
    : rateOverTime(ps.emission.rateOverTime), rateOverDistance(ps.emission.rateOverDistance), bursts(ps.emission.bursts) {}

ShapeModule::ShapeModule(const engine::ParticleSystem& ps)
    : shapeType(static_cast<std::int32_t>(ps.shape.type)),
      position(ps.shape.position),
      rotation(ps.shape.rotation),
      scale(ps.shape.scale) {}

RendererModule::RendererModule(const engine::ParticleSystem& ps) {
    // The renderer is a separate component, so it is looked up on the system's object; without one
    // the member defaults stand.
    const auto* r = ps.Object().Find<engine::ParticleRenderer>();
    if (!r) return;
    pivot = r->Pivot();
    sortingLayerID = r->SortingLayer();
    orderInLayer = r->OrderInLayer();
}

ParticleModuleData::ParticleModuleData(const engine::ParticleSystem& ps)
    : main(ps), emission(ps), shape(ps), renderer(ps), tData(ps.GetTransform()) {}

}  // namespace InGame
