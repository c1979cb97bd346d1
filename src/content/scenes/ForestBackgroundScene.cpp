#include "content/scenes/ForestBackgroundScene.h"

#include <memory>

#include "content/scenes/BackdropShapes.h"
#include "content/scenes/Weather.h"
#include "effects/BackgroundSky.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "stage/BackgroundScenes.h"

namespace content {
namespace {

using backdrop::MakeLayer;
using backdrop::Painter;
using backdrop::Scatter;
using backdrop::Tones;
using engine::Color;
using engine::ShapeKind;
using engine::ShapeStyle;
using engine::Transform;

// Depths behind the play plane; a layer at depth z moves 40 / (40 + z) as fast as the level.
constexpr float kFarZ = 70, kFarFogZ = 55, kMiddleZ = 40, kNearFogZ = 27, kNearZ = 15;
// Wide enough for levels of about 300 units starting near x = 0, at any screen shape up to 21:9.
constexpr float kFromX = -110, kToX = 420;
// The mist every row fades into: the far rows nearly vanish in it.
constexpr Color kMist{0.34f, 0.39f, 0.36f};
// The near row stands in the wood's own shade, so its trunks stay duller than the play plane.
constexpr Color kShade{0.20f, 0.24f, 0.22f};

// An overcast grey-green sky, paler low down, with the sun a faint brightness behind the clouds
// and long soft banks of cloud.
void BuildSky(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    auto& object = engine::SceneObject::Create("Sky", &folder);
    object.Attach<BackgroundSky>().zValue = 100;
    object.GetTransform().SetLocalPosition({0, 0, 100});
    Painter p(object.GetTransform(), material);
    backdrop::Sky(p, {{0.19f, 0.22f, 0.21f}, {0.31f, 0.35f, 0.33f}, {0.41f, 0.46f, 0.42f}, 260, 58, 21, 56, -34});
    ShapeStyle sun;
    sun.kind = ShapeKind::Circle;
    sun.size = {6, 6};
    sun.bottom = sun.top = {0.62f, 0.64f, 0.56f, 0.25f};
    sun.glow = 30;
    p.Shape("Sun Glow", sun, {-22, 24});
    Scatter s(0xc10d5u);
    for (int i = 0; i < 9; ++i) {
        ShapeStyle cloud;
        cloud.kind = ShapeKind::Capsule;
        cloud.size = {s.Range(40, 80), s.Range(3, 6)};
        const float shade = s.Range(0.0f, 1.0f);
        cloud.bottom = Color{0.24f, 0.27f, 0.26f, 0.35f} * (0.9f + 0.2f * shade);
        cloud.top = {0.38f, 0.42f, 0.40f, 0.3f};
        cloud.glow = 4;
        const float x = s.Range(-120, 120);
        p.Shape("Cloud", cloud, {x, s.Range(14, 44)});
    }
}

// A row of birches at depth `z` standing on a mossy floor at `groundY`, `shade` 0 clear to 1
// lost in `mist`, `marks` dark bark marks on each trunk (the far rows, lost in the mist, need
// none). The floor and its undergrowth are drawn after the trunks, so they cover their feet.
void BirchRow(Transform& folder, const std::shared_ptr<engine::Material>& material, const char* name, float z,
              float groundY, float shade, Color mist, int marks, const Tones& floor, std::uint32_t seed) {
    Painter p(MakeLayer(name, folder, z), material);
    Scatter s(seed);
    const Color bark = Color::Lerp({0.93f, 0.93f, 0.88f}, mist, shade);
    const Color barkLow = Color::Lerp({0.62f, 0.66f, 0.62f}, mist, shade);
    const Color mark = Color::Lerp({0.12f, 0.13f, 0.12f}, mist, shade);
    // Farther rows are sparser, so the forest thins into the mist rather than crowding.
    const float spread = 1 + z / 40;
    for (float x = kFromX; x < kToX; x += s.Range(3, 7) * spread) {
        const float width = s.Range(0.45f, 0.9f) * (1.3f - shade * 0.5f);
        constexpr float kHeight = 70;  // the crowns are above every view
        ShapeStyle trunk;
        trunk.kind = ShapeKind::RoundedBox;
        trunk.size = {width, kHeight};
        trunk.cornerRadius = width * 0.3f;
        trunk.bottom = barkLow;
        trunk.top = bark;
        trunk.rim = 0.2f;
        const float lean = s.Range(-2.5f, 2.5f);
        const float slope = lean * engine::kDegToRad;
        p.Shape("Birch", trunk, {x - kHeight * 0.5f * slope, groundY + kHeight * 0.5f - 1}, lean);
        // The dark marks of birch bark, where the view sees most of the trunk.
        float y = groundY + s.Range(1, 4);
        for (int i = 0; i < marks; ++i, y += s.Range(2, 5)) {
            ShapeStyle stripe;
            stripe.kind = ShapeKind::Capsule;
            stripe.size = {width * s.Range(0.35f, 0.8f), s.Range(0.1f, 0.18f)};
            stripe.bottom = stripe.top = mark;
            const float side = s.Range(-0.2f, 0.2f) * width;
            p.Shape("Bark Mark", stripe, {x + side - (y - groundY) * slope, y}, lean);
        }
    }
    for (float x = kFromX; x < kToX; x += s.Range(8, 18)) {
        // Ferns and undergrowth: low, dark mounds at the trunks' feet.
        const float r = s.Range(0.8f, 2.2f);
        ShapeStyle bush = floor.Stone(ShapeKind::Circle, {r * 2.6f, r * 1.6f}, groundY - r, groundY + r);
        bush.rim = 0.15f;
        p.Shape("Undergrowth", bush, {x, groundY + s.Range(0.0f, 0.5f)});
    }
    backdrop::Ground(p, floor, kFromX - 20, kToX + 20, groundY, s);
}

// Mist in one shape, thickening downwards from `topY`, so no seam shows across the view.
void BuildFog(Transform& parent, const std::shared_ptr<engine::Material>& material, float z, float topY,
              Color thickest) {
    Painter p(MakeLayer("Fog", parent, z), material);
    constexpr float kHeight = 40;
    ShapeStyle fog;
    fog.size = {(kToX - kFromX) * 2, kHeight};
    fog.bottom = thickest;
    fog.top = {thickest.r, thickest.g, thickest.b, 0};
    p.Shape("Fog Bank", fog, {(kFromX + kToX) * 0.5f, topY - kHeight * 0.5f});
}

void BuildForestBackground() {
    backdrop::BuildBackdrop(kForestBackgroundScene, "Forest Backdrop", [](Transform& f, const auto& material) {
        BuildSky(f, material);
        BirchRow(f, material, "Far Birches", kFarZ, -6, 0.85f, kMist, 0,
                 {{0.30f, 0.35f, 0.32f}, {0.42f, 0.47f, 0.43f}, -30, -4, 0.05f}, 0xf0a3u);
        auto& fogs = engine::SceneObject::Create("Background Fogs", &f);
        BuildFog(fogs.GetTransform(), material, kFarFogZ, 8, {0.34f, 0.39f, 0.36f, 0.85f});
        BirchRow(f, material, "Middle Birches", kMiddleZ, -9, 0.6f, kMist, 5,
                 {{0.16f, 0.20f, 0.17f}, {0.30f, 0.36f, 0.30f}, -30, -7, 0.12f}, 0xb12c4u);
        BuildFog(fogs.GetTransform(), material, kNearFogZ, 1, {0.31f, 0.36f, 0.33f, 0.75f});
        backdrop::Weather(f, material, {.rain = true, .leaves = true, .fog = {0.36f, 0.41f, 0.38f, 0.35f}});
        BirchRow(f, material, "Near Birches", kNearZ, -12, 0.45f, kShade, 6,
                 {{0.07f, 0.09f, 0.08f}, {0.16f, 0.20f, 0.16f}, -30, -10, 0.1f}, 0x2ea5u);
    });
}

}  // namespace

void RegisterForestBackgroundScene() {
    stage::BackgroundScenes::Register(kForestBackgroundScene);
    engine::SceneManager::Register(kForestBackgroundScene, [](engine::Scene&) { BuildForestBackground(); });
}

}  // namespace content
