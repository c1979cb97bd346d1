#include "content/scenes/ClockTowerBackgroundScene.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/BackdropShapes.h"
#include "content/scenes/ClockworkTurn.h"
#include "content/scenes/Weather.h"
#include "effects/BackgroundSky.h"
#include "platform/render/Material.h"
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

// Depths behind the play plane; a layer at depth z moves 40 / (40 + z) as fast as the level.
constexpr float kFarZ = 70, kFarMistZ = 55, kMiddleZ = 40, kNearMistZ = 27, kNearZ = 15;
// Wide enough for levels of about 300 units starting near x = 0, at any screen shape up to 21:9.
constexpr float kFromX = -110, kToX = 420;

// Every colour of the tower passes through here, so the inverted copy is the same picture.
struct Ink {
    bool inverted = false;
    [[nodiscard]] Color operator()(Color c) const { return inverted ? ClockTowerInverted(c) : c; }
    [[nodiscard]] Tones operator()(Tones t) const {
        t.low = (*this)(t.low);
        t.high = (*this)(t.high);
        return t;
    }
};

// A metal or wood: its face, the darker recess between spokes, and its rim light.
struct Metal {
    Color face, recess;
    float rim;
};

const Metal kFarBrass{{0.22f, 0.17f, 0.10f}, {0.07f, 0.06f, 0.08f}, 0.35f};
const Metal kMiddleBrass{{0.46f, 0.34f, 0.16f}, {0.09f, 0.07f, 0.07f}, 0.45f};
const Metal kNearIron{{0.10f, 0.08f, 0.07f}, {0.03f, 0.025f, 0.03f}, 0.3f};

ShapeStyle Flat(ShapeKind kind, Vector2 size, Color color, float rim, float corner = 0) {
    ShapeStyle style;
    style.kind = kind;
    style.size = size;
    style.cornerRadius = corner;
    style.bottom = style.top = color;
    style.rim = rim;
    return style;
}

// A cog turning about `at` at `speed` degrees a second: a toothed ring, six spokes over the dark
// recess and a hub. Flat colours, so nothing shows it turning but its teeth and spokes; the round
// parts stay still under the turning ones, which spares the frame their turning.
void Cog(Transform& layer, const std::shared_ptr<engine::Material>& material, const Ink& k, const Metal& m,
         Vector2 at, float radius, float speed, float phase) {
    auto& object = engine::SceneObject::Create("Cog", &layer);
    object.GetTransform().SetLocalPosition({at.x, at.y, 0});
    Painter still(object.GetTransform(), material);
    const float tooth = std::max(0.35f, radius * 0.2f);
    const float body = radius - tooth * 0.9f;
    const float inner = body * 0.78f;
    const Color face = k(m.face);
    // Drawn in this order: teeth under the rim, spokes over the recess, the hub on top.
    auto& teethObject = engine::SceneObject::Create("Cog Teeth", &object.GetTransform());
    auto& spokesObject = engine::SceneObject::Create("Cog Spokes", &object.GetTransform());
    for (engine::SceneObject* turning : {&teethObject, &spokesObject}) {
        auto& turn = turning->Attach<ClockworkTurn>();
        turn.degreesPerSecond = speed;
        turn.angle = phase;
    }
    Painter teethPainter(teethObject.GetTransform(), material);
    // About one tooth per unit of rim, so meshing cogs share one pitch.
    const int teeth = std::max(8, static_cast<int>(2 * engine::kPi * radius / (tooth * 2.6f)));
    for (int i = 0; i < teeth; ++i) {
        const float a = 360.0f * static_cast<float>(i) / static_cast<float>(teeth);
        const float rad = a * engine::kDegToRad;
        const float r = radius - tooth * 0.5f;
        teethPainter.Shape("Cog Tooth", Flat(ShapeKind::RoundedBox, {tooth * 1.05f, tooth}, face, 0, tooth * 0.2f),
                           {-std::sin(rad) * r, std::cos(rad) * r}, a);
    }
    still.Shape("Cog Rim", Flat(ShapeKind::Circle, {body * 2, body * 2}, face, m.rim), {0, 0});
    still.Shape("Cog Recess", Flat(ShapeKind::Circle, {inner * 2, inner * 2}, k(m.recess), 0), {0, 0});
    Painter spokes(spokesObject.GetTransform(), material);
    for (const float a : {0.0f, 60.0f, 120.0f}) {
        spokes.Shape("Cog Spoke", Flat(ShapeKind::RoundedBox, {inner * 2.05f, body * 0.16f}, face, m.rim * 0.5f),
                     {0, 0}, a);
    }
    auto& hubObject = engine::SceneObject::Create("Cog Hub", &object.GetTransform());
    Painter hub(hubObject.GetTransform(), material);
    const float hubRadius = body * 0.24f;
    hub.Shape("Cog Hub", Flat(ShapeKind::Circle, {hubRadius * 2, hubRadius * 2}, face, m.rim), {0, 0});
    hub.Shape("Cog Axle", Flat(ShapeKind::Circle, {hubRadius * 0.8f, hubRadius * 0.8f}, k(m.recess), 0), {0, 0});
}

// A train of cogs from `at`, each meshing with the one before and turning the other way, faster
// as it is smaller.
void CogTrain(Transform& layer, const std::shared_ptr<engine::Material>& material, const Ink& k, const Metal& m,
              Vector2 at, float radius, float speed, int count, Scatter& s) {
    float direction = s.Range(-40, 40);
    for (int i = 0; i < count; ++i) {
        Cog(layer, material, k, m, at, radius, speed, s.Range(0, 360));
        if (i + 1 == count) break;
        const float next = radius * s.Range(0.45f, 0.8f);
        const float reach = radius + next - std::max(0.35f, radius * 0.2f) * 0.9f;
        direction += s.Range(-70, 70);
        const float rad = direction * engine::kDegToRad;
        at = {at.x + std::cos(rad) * reach, at.y + std::sin(rad) * reach};
        speed = -speed * radius / next;
        radius = next;
    }
}

// A beam of dark wood from `from` to `to`, `width` thick, with a lighter edge where the moon
// catches it.
void Beam(Painter& p, const Tones& wood, Vector2 from, Vector2 to, float width) {
    const Vector2 d{to.x - from.x, to.y - from.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const float turn = std::atan2(d.y, d.x) * engine::kRadToDeg;
    const float mid = (from.y + to.y) * 0.5f;
    ShapeStyle beam = wood.Stone(ShapeKind::RoundedBox, {length, width}, mid - width * 0.5f, mid + width * 0.5f,
                                 width * 0.12f);
    p.Shape("Beam", beam, {(from.x + to.x) * 0.5f, mid}, turn);
}

// A clock face: a pale moonlit dial ringed in brass, twelve marks and two hands turning, slowly.
void ClockFace(Transform& layer, const std::shared_ptr<engine::Material>& material, const Ink& k, Vector2 at,
               float radius) {
    Painter p(layer, material);
    p.Shape("Dial Glow", Glow(k({0.40f, 0.45f, 0.60f, 0.12f}), radius * 2, radius * 0.6f), at);
    p.Shape("Dial Ring", Flat(ShapeKind::Circle, {radius * 2, radius * 2}, k({0.26f, 0.20f, 0.11f}), 0.4f), at);
    ShapeStyle dial = Flat(ShapeKind::Circle, {radius * 1.8f, radius * 1.8f}, {}, 0.2f);
    dial.bottom = k({0.16f, 0.18f, 0.24f});
    dial.top = k({0.30f, 0.33f, 0.40f});
    p.Shape("Dial", dial, at);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.0f;
        const float rad = a * engine::kDegToRad;
        const float r = radius * 0.75f;
        const bool hour = i % 3 == 0;
        p.Shape("Dial Mark", Flat(ShapeKind::RoundedBox, {radius * 0.06f, radius * (hour ? 0.2f : 0.12f)},
                                  k({0.12f, 0.10f, 0.09f}), 0),
                {at.x - std::sin(rad) * r, at.y + std::cos(rad) * r}, a);
    }
    // Each hand turns about the dial's centre: its pivot is the object, the hand stands on it.
    const auto hand = [&](const char* name, float length, float width, float speed, float phase) {
        auto& pivot = engine::SceneObject::Create(name, &layer);
        pivot.GetTransform().SetLocalPosition({at.x, at.y, 0});
        auto& turn = pivot.Attach<ClockworkTurn>();
        turn.degreesPerSecond = speed;
        turn.angle = phase;
        Painter(pivot.GetTransform(), material)
            .Shape("Clock Hand", Flat(ShapeKind::Capsule, {width, length}, k({0.10f, 0.08f, 0.07f}), 0),
                   {0, length * 0.4f});
    };
    hand("Hour Hand", radius * 0.5f, radius * 0.09f, -0.5f, 200);
    hand("Minute Hand", radius * 0.75f, radius * 0.06f, -6, 40);
    p.Shape("Dial Boss", Flat(ShapeKind::Circle, {radius * 0.14f, radius * 0.14f}, k({0.40f, 0.30f, 0.14f}), 0.5f),
            at);
}

// The night: deep blue overhead, a little lighter low down, the moon with its halo, stars, and
// faint shafts of moonlight slanting down.
void BuildNight(Transform& folder, const std::shared_ptr<engine::Material>& material, const Ink& k) {
    auto& object = engine::SceneObject::Create("Sky", &folder);
    object.Attach<BackgroundSky>().zValue = 100;
    object.GetTransform().SetLocalPosition({0, 0, 100});
    Painter p(object.GetTransform(), material);
    backdrop::Sky(p, {k({0.02f, 0.025f, 0.07f}), k({0.05f, 0.07f, 0.16f}), k({0.10f, 0.12f, 0.22f}), 260, 58, 21,
                      56, -34});
    Scatter s(0x5ca7eu);
    for (int i = 0; i < 45; ++i) {
        const float brightness = s.Range(0.25f, 0.75f);
        const float size = s.Range(0.2f, 0.45f);
        const Vector2 at{s.Range(-120, 120), s.Range(6, 46)};
        p.Shape("Star", Glow(k({0.85f, 0.90f, 1.0f, brightness}), size, 0.7f), at);
    }
    auto& moonObject = engine::SceneObject::Create("Moon", &object.GetTransform());
    moonObject.GetTransform().SetLocalPosition({0, 0, -1});
    Painter moon(moonObject.GetTransform(), material);
    const Vector2 at{30, 27};
    moon.Shape("Moon Halo", Glow(k({0.45f, 0.55f, 0.80f, 0.28f}), 6, 34), at);
    ShapeStyle disc = Glow(k({0.92f, 0.94f, 0.98f}), 9, 2.5f);
    disc.bottom = k({0.80f, 0.84f, 0.92f});
    disc.rim = 0.3f;
    moon.Shape("Moon", disc, at);
    for (const float turn : {-28.0f, -36.0f, -44.0f}) {
        ShapeStyle shaft;
        shaft.size = {2.5f, 110};
        shaft.bottom = k({0.55f, 0.65f, 0.90f, 0.0f});
        shaft.top = k({0.60f, 0.70f, 0.95f, 0.07f});
        shaft.glow = 6;
        const float rad = turn * engine::kDegToRad;
        moon.Shape("Moonlight", shaft, {at.x + std::sin(rad) * 55, at.y - std::cos(rad) * 55}, turn);
    }
}

// Far in the tower: great cogs turning slowly and clock faces, seen through a frame of dark beams.
void BuildFarClockwork(Transform& folder, const std::shared_ptr<engine::Material>& material, const Ink& k) {
    Transform& layer = MakeLayer("Far Clockwork", folder, kFarZ);
    Scatter s(0xfa2c0cu);
    for (float x = kFromX; x < kToX; x += s.Range(80, 110)) {
        CogTrain(layer, material, k, kFarBrass, {x, s.Range(-4, 22)}, s.Range(9, 14), s.Range(4, 7), 2, s);
    }
    for (const float x : {10.0f, 190.0f, 360.0f}) ClockFace(layer, material, k, {x, 20}, 10);
    Painter p(layer, material);
    const Tones wood = k(Tones{{0.04f, 0.03f, 0.04f}, {0.11f, 0.08f, 0.07f}, -30, 40, 0.15f});
    for (float x = kFromX - 20; x < kToX + 20; x += 46) {
        Beam(p, wood, {x, -40}, {x, 60}, 2.4f);
        Beam(p, wood, {x, 4}, {x + 46, 30}, 1.2f);
    }
    for (const float y : {4.0f, 30.0f}) Beam(p, wood, {kFromX - 30, y}, {kToX + 30, y}, 1.8f);
    backdrop::Ground(p, wood, kFromX - 20, kToX + 20, -6, s);
}

// Haze in one shape, thickening downwards from `topY`, so no seam shows across the view.
void BuildMist(Transform& parent, const std::shared_ptr<engine::Material>& material, float z, float topY,
               Color thickest) {
    Painter p(MakeLayer("Mist", parent, z), material);
    constexpr float kHeight = 40;
    ShapeStyle mist;
    mist.size = {kToX - kFromX + 60, kHeight};
    mist.bottom = thickest;
    mist.top = {thickest.r, thickest.g, thickest.b, 0};
    p.Shape("Mist Bank", mist, {(kFromX + kToX) * 0.5f, topY - kHeight * 0.5f});
}

// The middle row: posts and braced beams of dark wood on a plank floor, brass cogs mounted
// between them, and chains hanging from the beams.
void BuildMiddleClockwork(Transform& folder, const std::shared_ptr<engine::Material>& material, const Ink& k) {
    Transform& layer = MakeLayer("Middle Clockwork", folder, kMiddleZ);
    Scatter s(0x3b2a55u);
    constexpr float kFloor = -10, kBeam = 16;
    for (float x = kFromX + 10; x < kToX; x += s.Range(42, 60)) {
        CogTrain(layer, material, k, kMiddleBrass, {x, s.Range(2, 10)}, s.Range(3.5f, 6), s.Range(10, 18), 2, s);
    }
    Painter p(layer, material);
    const Tones wood = k(Tones{{0.05f, 0.035f, 0.03f}, {0.19f, 0.12f, 0.08f}, -12, 20, 0.2f});
    for (float x = kFromX; x < kToX; x += 38) {
        Beam(p, wood, {x, kFloor - 2}, {x, 40}, 1.6f);
        Beam(p, wood, {x, kFloor + 1}, {x + 12, kBeam}, 0.8f);
    }
    Beam(p, wood, {kFromX - 20, kBeam}, {kToX + 20, kBeam}, 1.4f);
    const Color link = k({0.16f, 0.14f, 0.13f});
    for (float x = kFromX + 25; x < kToX; x += s.Range(50, 80)) {
        const float length = s.Range(6, 14);
        for (float y = kBeam - 1; y > kBeam - length; y -= 0.9f) {
            p.Shape("Chain Link", Flat(ShapeKind::Capsule, {0.3f, 1.0f}, link, 0.4f), {x, y});
        }
        p.Shape("Chain Weight", Flat(ShapeKind::RoundedBox, {0.9f, 1.4f}, k({0.30f, 0.22f, 0.11f}), 0.5f, 0.2f),
                {x, kBeam - length - 0.6f});
    }
    const Tones planks = k(Tones{{0.03f, 0.02f, 0.02f}, {0.16f, 0.10f, 0.07f}, -40, kFloor, 0.25f});
    p.Shape("Floor", planks.Stone(ShapeKind::RoundedBox, {kToX - kFromX + 40, 30}, kFloor - 30, kFloor),
            {(kFromX + kToX) * 0.5f, kFloor - 15});
}

// The near row: heavy dark beams and the edges of great iron cogs low in the view, framing the
// play plane without drawing the eye.
void BuildNearClockwork(Transform& folder, const std::shared_ptr<engine::Material>& material, const Ink& k) {
    Transform& layer = MakeLayer("Near Clockwork", folder, kNearZ);
    Scatter s(0x4ea7u);
    for (float x = kFromX + 15; x < kToX; x += s.Range(60, 90)) {
        Cog(layer, material, k, kNearIron, {x, s.Range(-20, -16)}, s.Range(6, 9), s.Range(-9, 9), s.Range(0, 360));
    }
    Painter p(layer, material);
    const Tones wood = k(Tones{{0.02f, 0.015f, 0.015f}, {0.08f, 0.055f, 0.045f}, -20, 24, 0.15f});
    for (float x = kFromX; x < kToX; x += s.Range(55, 85)) Beam(p, wood, {x, -30}, {x, 50}, 2.2f);
    Beam(p, wood, {kFromX - 20, 24}, {kToX + 20, 24}, 2.5f);
}

}  // namespace

Color ClockTowerInverted(Color color) { return {1 - color.r, 1 - color.g, 1 - color.b, color.a}; }

void BuildClockTowerLayers(Transform& folder, const std::shared_ptr<engine::Material>& material, bool inverted) {
    const Ink k{inverted};
    BuildNight(folder, material, k);
    BuildFarClockwork(folder, material, k);
    auto& mists = engine::SceneObject::Create("Background Mists", &folder);
    BuildMist(mists.GetTransform(), material, kFarMistZ, 6, k({0.10f, 0.12f, 0.22f, 0.85f}));
    BuildMiddleClockwork(folder, material, k);
    BuildMist(mists.GetTransform(), material, kNearMistZ, -2, k({0.08f, 0.09f, 0.17f, 0.8f}));
    backdrop::Weather(folder, material, {.snow = true, .fog = k({0.14f, 0.16f, 0.28f, 0.3f}), .inverted = inverted});
    BuildNearClockwork(folder, material, k);
}

void RegisterClockTowerBackgroundScene() {
    stage::BackgroundScenes::Register(kClockTowerBackgroundScene);
    engine::SceneManager::Register(kClockTowerBackgroundScene, [](engine::Scene&) {
        backdrop::BuildBackdrop(kClockTowerBackgroundScene, "Clock Tower Backdrop",
                                [](Transform& f, const auto& material) { BuildClockTowerLayers(f, material, false); });
    });
}

}  // namespace content
