#include "content/scenes/RuinsBackgroundScene.h"

#include <cmath>
#include <memory>

#include "content/scenes/BackdropShapes.h"
#include "effects/BackgroundSky.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "stage/BackgroundScenes.h"

namespace content {
namespace {

using backdrop::MakeLayer;
using backdrop::Glow;
using backdrop::Painter;
using backdrop::Scatter;
using backdrop::Tones;
using engine::Color;
using engine::ShapeKind;
using engine::ShapeStyle;
using engine::Transform;

// Depths behind the play plane (z = 0); the camera stands 40 units in front of it, so a layer
// at depth z moves across the screen 40 / (40 + z) as fast as the level does.
constexpr float kFarZ = 70, kFarFogZ = 55, kMiddleZ = 40, kNearFogZ = 27, kNearZ = 15, kFirefliesZ = 26;
// Wide enough for levels of about 300 units starting near x = 0, at any screen shape up to 21:9.
constexpr float kFromX = -110, kToX = 420;

// Deep violet overhead warming to a dusky rose low down, and the sun sinking into the hills
// with a few soft shafts of its light. Drawn from the far side of the view (the sky stays at
// depth 100, 140 units from the camera, where the view is about 88 units high).
void BuildSky(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    auto& object = engine::SceneObject::Create("Sky", &folder);
    object.Attach<BackgroundSky>().zValue = 100;
    object.GetTransform().SetLocalPosition({0, 0, 100});
    Painter p(object.GetTransform(), material);
    backdrop::Sky(p, {{0.07f, 0.06f, 0.15f}, {0.22f, 0.12f, 0.21f}, {0.40f, 0.21f, 0.19f}, 260, 58, 21, 56, -34});

    // The first stars, faint, high in the darker part of the sky.
    Scatter s(0x57a25u);
    for (int i = 0; i < 28; ++i) {
        const float brightness = s.Range(0.25f, 0.7f);
        const float size = s.Range(0.25f, 0.5f);
        const engine::Vector2 at{s.Range(-120, 120), s.Range(12, 46)};
        p.Shape("Star", Glow({1.0f, 0.93f, 0.85f, brightness}, size, 0.8f), at);
    }

    // In front of the sky by a little, so they draw over it.
    auto& sunObject = engine::SceneObject::Create("Sun", &object.GetTransform());
    sunObject.GetTransform().SetLocalPosition({0, 0, -1});
    Painter sun(sunObject.GetTransform(), material);
    const engine::Vector2 at{26, -7};
    sun.Shape("Sun Haze", Glow({0.75f, 0.36f, 0.26f, 0.55f}, 2, 46), at);
    for (const float turn : {18.0f, 34.0f, 52.0f, 70.0f}) {
        ShapeStyle shaft;
        shaft.kind = ShapeKind::RoundedBox;
        shaft.size = {0.6f, 70};
        shaft.bottom = {1.0f, 0.66f, 0.42f, 0.12f};
        shaft.top = {1.0f, 0.66f, 0.42f, 0.0f};
        shaft.glow = 4;
        // Rotated about the sun: the shaft's lower end starts at it.
        const float r = turn * engine::kDegToRad;
        sun.Shape("Sun Shaft", shaft, {at.x - std::sin(r) * 35, at.y + std::cos(r) * 35}, turn);
    }
    sun.Shape("Sun Glow", Glow({0.95f, 0.55f, 0.32f, 0.8f}, 9, 9), at);
    ShapeStyle disc = Glow({0.98f, 0.62f, 0.36f}, 8, 0);
    disc.top = {1.0f, 0.80f, 0.52f};
    sun.Shape("Sun Disc", disc, at);
}

// Rolling hills in the haze, with the stumps of far towers on their backs.
void BuildFarHills(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    Painter p(MakeLayer("Far Hills", folder, kFarZ), material);
    const Tones t{{0.08f, 0.05f, 0.10f}, {0.18f, 0.10f, 0.14f}, -30, 8, 0.3f};
    Scatter s(0x51ab1e5u);
    for (float x = kFromX - 40; x < kToX + 60; x += s.Range(45, 70)) {
        const float top = s.Range(-2, 7);
        const float radius = s.Range(38, 60);
        backdrop::Hill(p, t, x, top, radius);
        if (s.Chance(0.45f)) {
            const float at = x + s.Range(-8, 8);
            const float height = s.Range(4, 8);
            const float width = s.Range(1.2f, 1.8f);
            backdrop::Column(p, t, at, top - 1.5f, height, width, true, s);
        }
    }
}

// Haze that thickens downwards from `topY`, one shape so no seam shows across the view.
void BuildFog(Transform& parent, const std::shared_ptr<engine::Material>& material, float z, float topY,
              Color thickest) {
    Painter p(MakeLayer("Fog", parent, z), material);
    constexpr float kHeight = 44;
    ShapeStyle fog;
    fog.size = {kToX - kFromX + 60, kHeight};
    fog.bottom = thickest;
    fog.top = {thickest.r, thickest.g, thickest.b, 0};
    p.Shape("Fog Bank", fog, {(kFromX + kToX) * 0.5f, topY - kHeight * 0.5f});
}

// The middle row: colonnades, arches and walls on a low terrace.
void BuildMiddleRuins(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    Painter p(MakeLayer("Middle Ruins", folder, kMiddleZ), material);
    const Tones t{{0.09f, 0.06f, 0.08f}, {0.27f, 0.16f, 0.14f}, -18, 14, 0.14f};
    Scatter s(0xc01u);
    constexpr float kBase = -10;
    backdrop::Ground(p, t, kFromX - 20, kToX + 20, kBase, s);
    int piece = 0;
    for (float x = kFromX; x < kToX;) {
        switch (piece++ % 5) {
            case 0:
            case 3: {  // a colonnade of three or four, some broken
                const int count = s.Chance(0.5f) ? 3 : 4;
                const float height = s.Range(11, 16);
                for (int i = 0; i < count; ++i) {
                    const bool broken = s.Chance(0.45f);
                    backdrop::Column(p, t, x + static_cast<float>(i) * 4.2f, kBase,
                                     broken ? height * s.Range(0.35f, 0.8f) : height, 1.6f, broken, s);
                }
                x += static_cast<float>(count) * 4.2f + s.Range(5, 10);
                break;
            }
            case 1: {
                const float span = s.Range(8, 11);
                const float pillars = s.Range(8, 11);
                const int stones = s.Chance(0.4f) ? 5 : 9;
                backdrop::Arch(p, t, x + span * 0.5f, kBase, span, pillars, 1.5f, stones);
                x += span + s.Range(6, 10);
                break;
            }
            case 2: {
                const float length = s.Range(9, 15);
                const float height = s.Range(3, 6);
                backdrop::Wall(p, t, x + length * 0.5f, kBase, length, height, s);
                const float rubble = s.Range(1.2f, 2);
                backdrop::Rubble(p, t, x + length + 1.5f, kBase, rubble, s);
                x += length + s.Range(5, 9);
                break;
            }
            default: {
                const float height = s.Range(5, 9);
                backdrop::Column(p, t, x, kBase, height, 1.8f, true, s);
                const float rubble = s.Range(1, 1.8f);
                backdrop::Rubble(p, t, x + 2.5f, kBase, rubble, s);
                x += s.Range(8, 12);
                break;
            }
        }
    }
}

// The near row: few, tall and dark, so the play plane stands out in front of them.
void BuildNearRuins(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    Painter p(MakeLayer("Near Ruins", folder, kNearZ), material);
    const Tones t{{0.07f, 0.05f, 0.07f}, {0.22f, 0.13f, 0.12f}, -14, 16, 0.18f};
    Scatter s(0xea7u);
    constexpr float kBase = -13;
    backdrop::Ground(p, t, kFromX - 20, kToX + 20, kBase, s);
    int piece = 0;
    for (float x = kFromX + 10; x < kToX;) {
        switch (piece++ % 3) {
            case 0: {
                const bool broken = s.Chance(0.6f);
                const float height = broken ? s.Range(12, 20) : s.Range(22, 26);
                backdrop::Column(p, t, x, kBase, height, 2.6f, broken, s);
                const float rubbleAt = x + s.Range(3, 5);
                const float rubble = s.Range(1.5f, 2.5f);
                backdrop::Rubble(p, t, rubbleAt, kBase, rubble, s);
                x += s.Range(18, 26);
                break;
            }
            case 1: {
                const float span = s.Range(12, 15);
                const float pillars = s.Range(14, 18);
                const int stones = s.Chance(0.5f) ? 6 : 9;
                backdrop::Arch(p, t, x + span * 0.5f, kBase, span, pillars, 2.4f, stones);
                x += span + s.Range(16, 24);
                break;
            }
            default: {
                const float height = s.Range(6, 10);
                backdrop::Column(p, t, x, kBase, height, 2.8f, true, s);
                x += s.Range(14, 20);
                break;
            }
        }
    }
}

// Green-gold fireflies drifting slowly between the rows of ruins.
void BuildFireflies(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    auto& object = engine::SceneObject::Create("Fireflies", &folder);
    object.GetTransform().SetLocalPosition({(kFromX + kToX) * 0.5f, 4, kFirefliesZ});
    auto& system = object.Attach<engine::ParticleSystem>();
    system.main.duration = 5;
    system.main.looping = true;
    system.main.prewarm = true;
    system.main.lifetime = {5, 9};
    system.main.speed = {0.15f, 0.6f};
    system.main.startSize = {0.2f, 0.4f};
    system.main.startColor = {{0.55f, 0.95f, 0.35f, 0.95f}, {1.0f, 0.82f, 0.32f, 0.95f}};
    system.main.maxParticles = 180;
    system.emission.rateOverTime = 24;
    system.shape.type = engine::EmitterShape::Sphere;
    system.shape.radius = 1;
    system.shape.scale = {(kToX - kFromX) * 0.5f, 16, 9};
    system.overLifetime.fadeColor = true;
    system.overLifetime.endColor = {0.9f, 0.85f, 0.3f, 0};
    system.overLifetime.endSizeFactor = 0.6f;
    system.overLifetime.fadeIn = 0.2f;  // they kindle rather than pop into the air
    auto& renderer = object.Attach<engine::ParticleRenderer>();
    renderer.SetKind(ShapeKind::Circle);
    renderer.SetGlow(4);
    renderer.SetMaterial(material);
    renderer.SetSortingLayer(backdrop::kSortingLayer);
}

void BuildRuinsBackground() {
    backdrop::BuildBackdrop(kRuinsBackgroundScene, "Ruins Backdrop", [](Transform& f, const auto& material) {
        BuildSky(f, material);
        BuildFarHills(f, material);
        auto& fogs = engine::SceneObject::Create("Background Fogs", &f);
        BuildFog(fogs.GetTransform(), material, kFarFogZ, 8, {0.46f, 0.27f, 0.26f, 0.95f});
        BuildMiddleRuins(f, material);
        BuildFog(fogs.GetTransform(), material, kNearFogZ, 2, {0.38f, 0.22f, 0.21f, 0.9f});
        BuildNearRuins(f, material);
        BuildFireflies(f, material);
    });
}

}  // namespace

void RegisterRuinsBackgroundScene() {
    stage::BackgroundScenes::Register(kRuinsBackgroundScene);
    engine::SceneManager::Register(kRuinsBackgroundScene, [](engine::Scene&) { BuildRuinsBackground(); });
}

}  // namespace content
