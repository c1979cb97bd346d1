/*
 * Builds the intro's backdrop as layers under one folder, each pushed back by its own z, from 110
 * for the sky to 20 for the fireflies. Registration only stores a callback; when it runs,
 * BuildBackdrop hands the folder and a shared material to the builders, which add their shapes
 * through a Painter. Each scattered layer owns a Scatter with a fixed seed, so changing the draws
 * in one layer leaves the others alone, while an added or removed draw shifts what follows it in
 * the same layer.
 */
#include "content/scenes/Background1Scene.h"

#include <memory>

#include "content/scenes/BackdropShapes.h"
#include "content/scenes/StoryFigures.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "stage/BackgroundScenes.h"

namespace content {
namespace {

using backdrop::Painter;
using backdrop::Scatter;
using backdrop::Tones;
using engine::Color;
using engine::ShapeStyle;
using engine::Transform;

Transform& Layer(const char* name, Transform& folder, float z) {
    auto& layer = engine::SceneObject::Create(name, &folder);
    layer.GetTransform().SetLocalPosition({0, 0, z});
    return layer.GetTransform();
}

// The sky stands still: the intro's camera only drifts a little.
void BuildSky(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    Painter p(Layer("Sky", folder, 110), material);
    backdrop::Sky(p, {{0.08f, 0.06f, 0.17f}, {0.27f, 0.14f, 0.24f}, {0.55f, 0.28f, 0.22f}, 300, 76, 36, 64, -28});
    Scatter s(0xb1u);
    for (int i = 0; i < 40; ++i) {
        // Drawn into locals one by one because C++ leaves the evaluation order of function
        // arguments open; inside the call, the same seed could give different stars on another
        // compiler.
        const float x = s.Range(-140, 140);
        const float y = s.Range(20, 70);
        const float a = s.Range(0.25f, 0.75f);
        const float size = s.Range(0.25f, 0.55f);
        story::Glow(p.Layer(), material, {x, y, 0}, {1.0f, 0.93f, 0.85f, a}, size, 0.9f);
    }
    // A faint wide halo, then the bright core at the same point, both one unit nearer than the
    // stars.
    story::Glow(p.Layer(), material, {-30, -4, -1}, {0.8f, 0.38f, 0.26f, 0.5f}, 3, 50);
    story::Glow(p.Layer(), material, {-30, -4, -1}, {1.0f, 0.66f, 0.38f, 1}, 10, 10);
}

void BuildHills(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    Painter p(Layer("Far Hills", folder, 75), material);
    const Tones t{{0.10f, 0.06f, 0.11f}, {0.22f, 0.12f, 0.16f}, -30, 6, 0.3f};
    Scatter s(0x4111u);
    // Steps of 40 to 60 stay below the smallest diameter, 72, so neighbouring hills overlap.
    for (float x = -150; x < 150; x += s.Range(40, 60)) {
        const float top = s.Range(-6, 2);
        const float radius = s.Range(36, 55);
        backdrop::Hill(p, t, x, top, radius);
        if (s.Chance(0.5f)) {
            const float at = x + s.Range(-8, 8);
            const float height = s.Range(5, 9);
            // On a round hill of radius 36 the surface 8 units from the peak is about 0.9 lower,
            // so a foot 1.5 below the top stays buried.
            backdrop::Column(p, t, at, top - 1.5f, height, 1.6f, true, s);
        }
    }
}

void BuildHaze(Transform& parent, const std::shared_ptr<engine::Material>& material, float z, float topY,
               Color thickest) {
    Painter p(Layer("Haze", parent, z), material);
    ShapeStyle fog;
    fog.size = {320, 40};
    fog.bottom = thickest;
    // Same red, green and blue with zero alpha, so the haze thins out upwards without changing
    // hue.
    fog.top = {thickest.r, thickest.g, thickest.b, 0};
    // Shapes are placed by their centre: half the height of 40 comes off, so a topY of 4 spans -36
    // to 4.
    p.Shape("Haze Bank", fog, {0, topY - 20});
}

void BuildColonnade(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    Painter p(Layer("Colonnade", folder, 38), material);
    const Tones t{{0.12f, 0.07f, 0.09f}, {0.34f, 0.19f, 0.16f}, -16, 12, 0.16f};
    Scatter s(0xc0104u);
    constexpr float kBase = -11;
    backdrop::Ground(p, t, -120, 120, kBase, s);
    for (float x = -70; x < 70; x += 5.2f) {
        // Drops the columns at -7.6 and -2.4, leaving -12.8 and 2.8 on either side; the arch below
        // stands in this opening. Skipping comes before any draw, so it uses up no random numbers.
        if (x > -12 && x < 0) continue;  // a gap where the sun shows through
        const bool broken = s.Chance(0.4f);
        const float height = broken ? s.Range(5, 11) : 14;
        backdrop::Column(p, t, x, kBase, height, 1.7f, broken, s);
    }
    backdrop::Arch(p, t, -6, kBase, 9, 10, 1.6f, 6);
    backdrop::Wall(p, t, 34, kBase, 12, 4, s);
}

void BuildFireflies(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    auto& object = engine::SceneObject::Create("Fireflies", &folder);
    object.GetTransform().SetLocalPosition({0, -2, 20});
    auto& system = object.Attach<engine::ParticleSystem>();
    system.main.duration = 5;
    system.main.looping = true;
    system.main.prewarm = true;
    system.main.lifetime = {5, 9};
    system.main.speed = {0.1f, 0.45f};
    system.main.startSize = {0.15f, 0.32f};
    system.main.startColor = {{0.55f, 0.95f, 0.35f, 0.9f}, {1.0f, 0.82f, 0.32f, 0.9f}};
    // At 12 a second and a mean life of 7 seconds about 84 are alive, just under this cap; raise
    // the rate or lifetime and the cap must follow.
    system.main.maxParticles = 90;
    system.emission.rateOverTime = 12;
    system.shape.type = engine::EmitterShape::Sphere;
    system.shape.radius = 1;
    system.shape.scale = {45, 9, 8};
    system.overLifetime.fadeColor = true;
    system.overLifetime.endColor = {0.9f, 0.85f, 0.3f, 0};
    system.overLifetime.endSizeFactor = 0.6f;
    auto& renderer = object.Attach<engine::ParticleRenderer>();
    renderer.SetKind(engine::ShapeKind::Circle);
    renderer.SetGlow(3);
    renderer.SetMaterial(material);
    renderer.SetSortingLayer(backdrop::kSortingLayer);
}

void BuildBackground1() {
    // Each haze must keep a z between two rows: 60 veils the hills at 75, and 30 veils the
    // colonnade at 38 but not the fireflies at 20.
    backdrop::BuildBackdrop(kBackground1Scene, "Intro Backdrop", [](Transform& f, const auto& material) {
        BuildSky(f, material);
        BuildHills(f, material);
        BuildHaze(f, material, 60, 4, {0.55f, 0.30f, 0.26f, 0.85f});
        BuildColonnade(f, material);
        BuildHaze(f, material, 30, -3, {0.45f, 0.25f, 0.22f, 0.8f});
        BuildFireflies(f, material);
    });
}

}  // namespace

void RegisterBackground1Scene() {
    stage::BackgroundScenes::Register(kBackground1Scene);
    engine::SceneManager::Register(kBackground1Scene, [](engine::Scene&) { BuildBackground1(); });
}

}  // namespace content
