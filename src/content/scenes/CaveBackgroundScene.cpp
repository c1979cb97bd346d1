#include "content/scenes/CaveBackgroundScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
using engine::Vector2;

// Depths behind the play plane, as for every backdrop: a layer at depth z moves across the
// screen 40 / (40 + z) as fast as the level does.
constexpr float kFarZ = 70, kMistZ = 55, kMiddleZ = 40, kLowMistZ = 27, kDripsZ = 24, kNearZ = 15;
// Wide enough for levels of about 300 units starting near x = 0, at any screen shape up to 21:9.
constexpr float kFromX = -110, kToX = 420;
// The darkness overhead, where the roofs end.
constexpr Color kDepthsTop{0.01f, 0.02f, 0.05f};
// The cyan that lights the rock from the crystals.
constexpr Color kCrystalLight{0.25f, 0.55f, 0.70f};
// Where the three waterfalls of the middle row fall.
constexpr float kWaterfallsX[] = {34, 158, 287};

// A stalactite hanging from `rootY` (or, not `hanging`, a stalagmite rising from it): two
// wedges back to back meeting in a point `length` away. Unrimmed, so no seam shows between
// the halves and the root melts into the rock it grows from.
void Spike(Painter& p, Tones t, float x, float rootY, float length, float width, bool hanging) {
    t.rim = 0;
    const float tipY = hanging ? rootY - length : rootY + length;
    // A wedge's gradient runs along its own height: turned over, its bottom is the root.
    ShapeStyle half = t.Stone(ShapeKind::Wedge, {width * 0.5f, length}, hanging ? rootY : tipY,
                              hanging ? tipY : rootY);
    const float midY = (rootY + tipY) * 0.5f;
    const float turn = hanging ? 180.0f : 0.0f;
    // Unturned, the wedge's upright edge is on its right: the left half of a point; turned
    // over, the right half. The other half is the mirrored one.
    p.Shape("Spike", half, {x + width * 0.25f, midY}, turn, !hanging);
    // The left half a little lit, as if by the crystals, so the point reads as rounded rock.
    half.bottom = Color::Lerp(half.bottom, kCrystalLight, 0.12f);
    half.top = Color::Lerp(half.top, kCrystalLight, 0.12f);
    p.Shape("Spike", half, {x - width * 0.25f, midY}, turn, hanging);
}

constexpr float kRockDepth = 40, kRockTuck = 2.5f;

// The gradient of a mass of rock whose edge runs along `edgeY`, above it (a roof) or below it
// (a floor): `lit` at the edge, fading to `dark` where the rock ends, far beyond the view (a
// roof's dark meets the dark of the depths). One gradient spans every piece of the mass, so
// no line shows where its pieces overlap.
Tones RockTones(Color lit, Color dark, float edgeY, bool roof) {
    return roof ? Tones{lit, dark, edgeY - kRockTuck, edgeY + kRockTuck + kRockDepth, 0}
                : Tones{dark, lit, edgeY - kRockTuck - kRockDepth, edgeY + kRockTuck, 0};
}

// The mass itself from `fromX` to `toX`, its edge in overlapping unrimmed bulges. Drawn after
// what grows out of it, so it covers their roots.
void RockMass(Painter& p, const Tones& t, float fromX, float toX, float edgeY, bool roof, Scatter& s) {
    const float out = roof ? -1.0f : 1.0f;  // from the rock into the open
    for (float x = fromX; x < toX; x += s.Range(7, 15)) {
        const float radius = s.Range(5, 11);
        const float reach = edgeY + out * s.Range(0.3f, 2.0f);
        const float centre = reach - out * radius;
        p.Shape(roof ? "Roof Bulge" : "Floor Bulge",
                t.Stone(ShapeKind::Circle, {radius * 2, radius * 2}, centre - radius, centre + radius), {x, centre});
    }
    // Its edge tucked inside the bulges, so only they show against the open cave.
    const float inner = edgeY - out * kRockTuck;
    const float far = inner - out * kRockDepth;
    const float low = std::min(inner, far), high = std::max(inner, far);
    p.Shape(roof ? "Roof" : "Floor", t.Stone(ShapeKind::RoundedBox, {toX - fromX, kRockDepth}, low, high),
            {(fromX + toX) * 0.5f, (low + high) * 0.5f});
}

// A stalagmite rising `height` above a floor at `floorY`, broad, so it reads as
// rock grown from the floor rather than as a spike the heroine must avoid. Rooted below the
// floor's edge, which is uneven.
void Stalagmite(Painter& p, const Tones& t, float x, float floorY, float height, float width) {
    constexpr float kRoot = 2.5f;
    Spike(p, t, x, floorY - kRoot, height + kRoot, width * (height + kRoot) / height, false);
}

// Stalactites in uneven clusters along a roof.
void Stalactites(Painter& p, const Tones& t, float bottomY, float shortest, float longest, float widest,
                 Scatter& s) {
    for (float x = kFromX; x < kToX; x += s.Range(2.5f, 9)) {
        const float length = s.Range(shortest, longest);
        const float width = s.Range(0.3f, 0.55f) * widest * (0.6f + 0.4f * length / longest);
        Spike(p, t, x, bottomY + 2.5f, length + 2.5f, width, true);
        if (s.Chance(0.35f)) x += s.Range(6, 14);  // a bare stretch
    }
}

// The colour of the crystals, from their deep roots to their lit points.
struct CrystalTones {
    Color root, point, glow;
};

// A cluster of pointed crystals fanning out of `baseY`, `size` the tallest one's height,
// growing up from a floor or, `hanging`, down from a roof.
void Crystals(Painter& p, const CrystalTones& c, float x, float baseY, float size, Scatter& s, bool hanging = false) {
    const float out = hanging ? -1.0f : 1.0f;
    p.Shape("Crystal Light", Glow(c.glow, size * 0.4f, size * 1.4f), {x, baseY + out * size * 0.35f});
    const int count = s.Chance(0.5f) ? 3 : 5;
    for (int i = 0; i < count; ++i) {
        const float spread = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * s.Range(14, 22);
        const float lean = hanging ? 180 + spread : spread;
        const float height = size * (i == count / 2 ? 1.0f : s.Range(0.45f, 0.8f));
        const float width = height * s.Range(0.2f, 0.28f);
        const float tip = width * 1.1f;
        const float shaft = height - tip;
        const float r = lean * engine::kDegToRad;
        // Offsets along the crystal, turned with it about its root.
        const auto along = [&](float side, float up) {
            return Vector2{x + side * std::cos(r) - up * std::sin(r), baseY + side * std::sin(r) + up * std::cos(r)};
        };
        const Color middle = Color::Lerp(c.root, c.point, shaft / height);
        ShapeStyle body;
        body.kind = ShapeKind::RoundedBox;
        body.size = {width, shaft};
        body.cornerRadius = width * 0.1f;
        body.bottom = c.root;
        body.top = middle;
        body.rim = 0.55f;
        p.Shape("Crystal", body, along(0, shaft * 0.5f), lean);
        ShapeStyle point = body;
        point.kind = ShapeKind::Wedge;
        point.size = {width * 0.5f, tip};
        point.bottom = middle;
        point.top = c.point;
        p.Shape("Crystal Point", point, along(-width * 0.25f, shaft + tip * 0.5f), lean);
        p.Shape("Crystal Point", point, along(width * 0.25f, shaft + tip * 0.5f), lean, true);
        // A lit facet down the crystal's left side.
        ShapeStyle facet = body;
        facet.size = {width * 0.22f, shaft * 0.9f};
        facet.bottom = {c.point.r, c.point.g, c.point.b, 0.05f};
        facet.top = {c.point.r, c.point.g, c.point.b, 0.55f};
        facet.rim = 0;
        p.Shape("Crystal Facet", facet, along(-width * 0.22f, shaft * 0.5f), lean);
    }
}

// Deep blue darkness overhead, lighter and greener low down where far crystals and water
// catch the light, with glow-worms on the far roof. Drawn from the far side of the view.
void BuildDepths(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    auto& object = engine::SceneObject::Create("Sky", &folder);
    object.Attach<BackgroundSky>().zValue = 100;
    object.GetTransform().SetLocalPosition({0, 0, 100});
    Painter p(object.GetTransform(), material);
    backdrop::Sky(p, {kDepthsTop, {0.03f, 0.07f, 0.15f}, {0.05f, 0.15f, 0.23f}, 260, 58, 21, 56, -34});
    p.Shape("Depth Light", Glow({0.12f, 0.42f, 0.55f, 0.35f}, 2, 44), {-18, -14});

    Scatter s(0x9b10e5u);
    for (int i = 0; i < 40; ++i) {
        const float brightness = s.Range(0.2f, 0.65f);
        const float size = s.Range(0.2f, 0.45f);
        const Vector2 at{s.Range(-120, 120), s.Range(8, 46)};
        p.Shape("Glow-worm", Glow({0.45f, 0.9f, 1.0f, brightness}, size, 0.9f), at);
    }
}

const CrystalTones kFarCrystals{{0.04f, 0.22f, 0.34f}, {0.30f, 0.75f, 0.85f}, {0.15f, 0.55f, 0.75f, 0.3f}};
const CrystalTones kMiddleCrystals{{0.04f, 0.30f, 0.45f}, {0.55f, 0.95f, 1.00f}, {0.20f, 0.70f, 0.95f, 0.35f}};
const CrystalTones kNearCrystals{{0.03f, 0.22f, 0.36f}, {0.45f, 0.90f, 1.00f}, {0.18f, 0.62f, 0.90f, 0.3f}};

// Far walls: rolling rock in the gloom below, a roof with long thin stalactites above, and
// the faint light of far crystals.
void BuildFarCavern(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    Painter p(MakeLayer("Far Cavern", folder, kFarZ), material);
    const Tones rock{{0.02f, 0.04f, 0.09f}, {0.05f, 0.10f, 0.18f}, -30, 8, 0};
    constexpr float kRoof = 31;
    const Tones roof = RockTones({0.06f, 0.12f, 0.21f}, kDepthsTop, kRoof, true);
    Scatter s(0xfa4ca7eu);
    Stalactites(p, roof, kRoof, 2, 8, 2.4f, s);
    RockMass(p, roof, kFromX - 40, kToX + 60, kRoof, true, s);
    for (float x = kFromX - 40; x < kToX + 60; x += s.Range(40, 65)) {
        const float top = s.Range(-3, 6);
        const float radius = s.Range(34, 55);
        backdrop::Hill(p, rock, x, top, radius);
        if (s.Chance(0.5f)) {
            const float at = x + s.Range(-10, 10);
            const float size = s.Range(2.5f, 4.5f);
            Crystals(p, kFarCrystals, at, top - 1.2f, size, s);
        }
    }
}

// Mist in one shape, thickening downwards from `topY`, so no seam shows across the view.
void BuildMist(Transform& parent, const std::shared_ptr<engine::Material>& material, float z, float topY,
               Color thickest) {
    Painter p(MakeLayer("Mist", parent, z), material);
    constexpr float kHeight = 44;
    ShapeStyle mist;
    mist.size = {kToX - kFromX + 60, kHeight};
    mist.bottom = thickest;
    mist.top = {thickest.r, thickest.g, thickest.b, 0};
    p.Shape("Mist Bank", mist, {(kFromX + kToX) * 0.5f, topY - kHeight * 0.5f});
}

// A thin fall of water from a crack in the roof to the ground, a veil with two brighter
// strands and a pale cloud of spray at its foot.
void Waterfall(Painter& p, float x, float fromY, float toY) {
    const float height = fromY - toY;
    ShapeStyle veil;
    veil.size = {1.6f, height};
    veil.cornerRadius = 0.6f;
    veil.bottom = {0.30f, 0.62f, 0.85f, 0.30f};
    veil.top = {0.45f, 0.78f, 0.95f, 0.55f};
    veil.glow = 1.2f;
    p.Shape("Waterfall", veil, {x, toY + height * 0.5f});
    ShapeStyle strand = veil;
    strand.kind = ShapeKind::Capsule;
    strand.size = {0.22f, height * 0.96f};
    strand.bottom = {0.70f, 0.92f, 1.0f, 0.25f};
    strand.top = {0.80f, 0.96f, 1.0f, 0.6f};
    strand.glow = 0.3f;
    p.Shape("Waterfall Strand", strand, {x - 0.35f, toY + height * 0.5f});
    p.Shape("Waterfall Strand", strand, {x + 0.3f, toY + height * 0.52f});
    p.Shape("Waterfall Spray", Glow({0.40f, 0.75f, 0.95f, 0.35f}, 1.5f, 4), {x, toY + 1.5f});
}

// The middle row: a roof hung with stalactites, water falling from it, and crystal clusters
// among the stalagmites on the floor.
void BuildMiddleCavern(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    Painter p(MakeLayer("Middle Cavern", folder, kMiddleZ), material);
    constexpr float kBase = -10, kRoof = 22;
    const Tones rock = RockTones({0.07f, 0.15f, 0.25f}, {0.01f, 0.025f, 0.06f}, kBase, false);
    const Tones roof = RockTones({0.08f, 0.16f, 0.27f}, kDepthsTop, kRoof, true);
    Scatter s(0xb1ecafeu);
    // Stalagmites in groups, the tallest in the middle, with room between for crystals.
    std::vector<float> clearings;
    for (float x = kFromX; x < kToX;) {
        const int count = s.Chance(0.5f) ? 2 : 3;
        for (int i = 0; i < count; ++i) {
            const float height = s.Range(2.5f, i == 1 ? 7.5f : 4.5f);
            const float width = height * s.Range(0.5f, 0.75f);
            Stalagmite(p, rock, x + static_cast<float>(i) * 2.4f, kBase, height, width);
        }
        x += static_cast<float>(count) * 2.4f;
        const float gap = s.Range(10, 22);
        clearings.push_back(x + gap * 0.5f);
        x += gap;
    }
    RockMass(p, rock, kFromX - 20, kToX + 20, kBase, false, s);
    for (const float x : clearings) {
        if (s.Chance(0.3f)) continue;
        const float size = s.Range(2.5f, 6);
        Crystals(p, kMiddleCrystals, x + s.Range(-2, 2), kBase - 0.4f, size, s);
    }
    // Over the floor, under the roof, so the water comes out of the rock.
    for (const float x : kWaterfallsX) Waterfall(p, x, kRoof + 1, kBase + 0.2f);
    Stalactites(p, roof, kRoof, 2, 10, 3.2f, s);
    RockMass(p, roof, kFromX - 20, kToX + 20, kRoof, true, s);
    for (float x = kFromX + 20; x < kToX; x += s.Range(45, 80)) {
        const float size = s.Range(2.5f, 4);
        Crystals(p, kMiddleCrystals, x, kRoof - 0.3f, size, s, true);
    }
}

// Drops falling from the roof between the rows, catching the crystals' light.
void BuildDrips(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    auto& object = engine::SceneObject::Create("Drips", &folder);
    object.GetTransform().SetLocalPosition({(kFromX + kToX) * 0.5f, 19, kDripsZ});
    auto& system = object.Attach<engine::ParticleSystem>();
    system.main.duration = 3;
    system.main.looping = true;
    system.main.prewarm = true;
    system.main.lifetime = {1.6f, 2.6f};
    system.main.speed = {0.2f, 1.2f};
    system.main.gravityModifier = 0.55f;
    system.main.startSize = {0.16f, 0.26f};
    system.main.startColor = {{0.50f, 0.85f, 1.0f, 0.85f}, {0.80f, 0.97f, 1.0f, 0.95f}};
    system.main.maxParticles = 160;
    system.emission.rateOverTime = 40;
    system.shape.type = engine::EmitterShape::Box;
    system.shape.boxSize = {kToX - kFromX, 4, 14};
    system.shape.rotation = {0, 0, 180};  // the box emits upwards: turned over, they fall
    system.overLifetime.fadeColor = true;
    system.overLifetime.endColor = {0.45f, 0.80f, 1.0f, 0};
    system.overLifetime.endSizeFactor = 0.8f;
    system.overLifetime.fadeIn = 0.1f;
    auto& renderer = object.Attach<engine::ParticleRenderer>();
    renderer.SetKind(ShapeKind::Circle);
    renderer.SetGlow(1.5f);
    renderer.SetMaterial(material);
    renderer.SetSortingLayer(backdrop::kSortingLayer);
}

// The near row: heavy dark rock framing the view, big stalactites and stalagmites, a few
// crystals glinting, so the play plane stands out in front of it.
void BuildNearCavern(Transform& folder, const std::shared_ptr<engine::Material>& material) {
    Painter p(MakeLayer("Near Cavern", folder, kNearZ), material);
    constexpr float kBase = -13, kRoof = 18;
    const Tones roof = RockTones({0.05f, 0.10f, 0.18f}, kDepthsTop, kRoof, true);
    const Tones rock = RockTones({0.05f, 0.10f, 0.19f}, {0.005f, 0.015f, 0.04f}, kBase, false);
    Scatter s(0x4ea4u);
    Stalactites(p, roof, kRoof, 3, 11, 4.5f, s);
    RockMass(p, roof, kFromX - 20, kToX + 20, kRoof, true, s);
    std::vector<float> crystals;
    for (float x = kFromX + 10; x < kToX; x += s.Range(16, 30)) {
        const float height = s.Range(4, 9);
        const float width = height * s.Range(0.55f, 0.8f);
        Stalagmite(p, rock, x, kBase, height, width);
        if (s.Chance(0.4f)) crystals.push_back(x + s.Range(3, 6));
    }
    RockMass(p, rock, kFromX - 20, kToX + 20, kBase, false, s);
    for (const float x : crystals) {
        const float size = s.Range(2.5f, 4);
        Crystals(p, kNearCrystals, x, kBase - 0.3f, size, s);
    }
}

void BuildCaveBackground() {
    backdrop::BuildBackdrop(kCaveBackgroundScene, "Cave Backdrop", [](Transform& f, const auto& material) {
        BuildDepths(f, material);
        BuildFarCavern(f, material);
        auto& mists = engine::SceneObject::Create("Background Mists", &f);
        BuildMist(mists.GetTransform(), material, kMistZ, 6, {0.10f, 0.24f, 0.36f, 0.9f});
        BuildMiddleCavern(f, material);
        BuildMist(mists.GetTransform(), material, kLowMistZ, 0, {0.08f, 0.20f, 0.32f, 0.85f});
        BuildDrips(f, material);
        BuildNearCavern(f, material);
    });
}

}  // namespace

void RegisterCaveBackgroundScene() {
    stage::BackgroundScenes::Register(kCaveBackgroundScene);
    engine::SceneManager::Register(kCaveBackgroundScene, [](engine::Scene&) { BuildCaveBackground(); });
}

}  // namespace content
