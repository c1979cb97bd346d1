#include "content/scenes/Weather.h"

#include <vector>

#include "camera/CameraFollowParticle.h"
#include "camera/CameraSet.h"
#include "content/scenes/BackdropShapes.h"
#include "platform/render/EffectSettings.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace content::backdrop {
namespace {

using engine::Color;
using engine::ParticleSystem;
using engine::ShapeKind;

// The weather hangs 60 units in front of the camera, 20 behind the play plane, and falls
// through a slab from 8 to 32 behind it: behind the level, in front of the middle row.
constexpr engine::Vector3 kOffset{0, 0, 60};
constexpr float kSlabDepth = 24;
// Over the top of the view at the slab's far side (0.315 × 72 units above the camera).
constexpr float kTopY = 24;
// Wider than a 21:9 view at the far side, with room for the camera to run on while a drop falls.
constexpr float kWidth = 130;

// Particles live in the world, so when the camera jumps (a restart, a level placing it) the
// weather it left behind would take a whole life to fall again round the new view: refill it
// at once there, and fill it when it wakes. Reads the camera itself, so the order of the late hooks does not matter.
class WeatherRefill : public engine::Component {
public:
    std::vector<engine::Ref<ParticleSystem>> falls;

protected:
    void OnEnable() override {
        Component::OnEnable();
        placed_ = false;
    }
    void OnLateFrame() override {
        Component::OnLateFrame();
        const CameraSystem::CameraSet* rig = CameraSystem::CameraSet::Instance();
        const engine::Transform* eye = rig ? rig->MainCamTransform() : nullptr;
        const auto* follow = Object().Find<CameraFollowParticle>();
        if (!eye || !follow) return;
        const engine::Vector3 at = eye->Position() + follow->offset;
        const engine::Vector3 moved = at - last_;
        last_ = at;
        // Farther in one frame than any run or dash carries the camera.
        constexpr float kJump = 8;
        if (placed_ && moved.x * moved.x + moved.y * moved.y < kJump * kJump) return;
        placed_ = true;
        GetTransform().SetPosition(at);
        for (const auto& fall : falls) {
            if (ParticleSystem* system = fall.Get()) {
                system->Clear();
                system->Play();
            }
        }
    }

private:
    engine::Vector3 last_;
    bool placed_ = false;
};

struct Fall {
    const char* name;
    ShapeKind kind;
    int maxParticles;
    float rate;
    engine::RandomRange lifetime, speed, size;
    float slant;  // degrees off straight down
    float gravity;
    engine::ColorRange color;
    bool turned;  // each particle at its own angle
};

Color TurnedOver(Color c) { return {1 - c.r, 1 - c.g, 1 - c.b, c.a}; }

ParticleSystem& Falling(engine::Transform& weather, const std::shared_ptr<engine::Material>& material,
                        const Fall& fall, bool inverted) {
    // Fewer and slower for reduce motion, each living longer, so it still crosses the view.
    const bool calm = engine::EffectSettings::Current().reduceMotion;
    const float pace = calm ? 0.6f : 1.0f;
    const float thinning = calm ? 0.4f : 1.0f;
    auto& object = engine::SceneObject::Create(fall.name, &weather);
    object.GetTransform().SetLocalPosition({0, kTopY, 0});
    auto& system = object.Attach<ParticleSystem>();
    // A cycle as long as the longest life, so warming up fills the whole fall.
    system.main.duration = fall.lifetime.max / pace;
    system.main.looping = true;
    system.main.prewarm = true;
    system.main.playOnEnable = false;  // played where the camera is, by the refill
    system.main.lifetime = {fall.lifetime.min / pace, fall.lifetime.max / pace};
    system.main.speed = {fall.speed.min * pace, fall.speed.max * pace};
    system.main.startSize = fall.size;
    system.main.startColor = inverted ? engine::ColorRange{TurnedOver(fall.color.min), TurnedOver(fall.color.max)}
                                      : fall.color;
    system.main.gravityModifier = fall.gravity * pace * pace;
    if (fall.turned) system.main.startRotation = {0, 360};
    system.main.maxParticles = fall.maxParticles;
    system.emission.rateOverTime = fall.rate * thinning;
    system.shape.type = engine::EmitterShape::Box;
    system.shape.boxSize = {kWidth, 1, kSlabDepth};
    system.shape.rotation = {0, 0, 180 - fall.slant};  // the box emits upwards: turned over, down
    system.overLifetime.fadeIn = 0.08f;
    auto& renderer = object.Attach<engine::ParticleRenderer>();
    renderer.SetKind(fall.kind);
    renderer.SetMaterial(material);
    renderer.SetSortingLayer(kSortingLayer);
    return system;
}

}  // namespace

engine::SceneObject& Weather(engine::Transform& folder, const std::shared_ptr<engine::Material>& material,
                             const WeatherFalls& falls) {
    auto& weather = engine::SceneObject::Create("Weather", &folder);
    weather.Attach<CameraFollowParticle>().offset = kOffset;
    auto& refill = weather.Attach<WeatherRefill>();
    engine::Transform& t = weather.GetTransform();
    // Alive for at most the longest life, at the rate: rate × lifetime stays under the room.
    if (falls.rain) {
        refill.falls.emplace_back(Falling(t, material,
                {"Rain", ShapeKind::Circle, kRainParticles, 180, {1.7f, 2.0f}, {22, 28}, {0.13f, 0.2f}, 8, 0,
                 {{0.72f, 0.80f, 0.82f, 0.5f}, {0.88f, 0.92f, 0.94f, 0.75f}}, false}, falls.inverted));
    }
    if (falls.leaves) {
        refill.falls.emplace_back(Falling(t, material,
                {"Falling Leaves", ShapeKind::Wedge, kLeafParticles, 3, {9, 11}, {1.5f, 3}, {0.22f, 0.38f}, -20,
                 0.04f, {{0.55f, 0.56f, 0.28f, 0.8f}, {0.80f, 0.72f, 0.34f, 0.9f}}, true}, falls.inverted));
    }
    if (falls.snow) {
        refill.falls.emplace_back(Falling(t, material,
                {"Snow", ShapeKind::Circle, kSnowParticles, 13, {14, 16}, {1.2f, 2.4f}, {0.10f, 0.24f}, -8, 0.02f,
                 {{0.80f, 0.84f, 0.92f, 0.45f}, {0.95f, 0.97f, 1.0f, 0.8f}}, false}, falls.inverted));
    }
    if (falls.fog.a > 0) {
        // Thickest along the bottom of the view, clearing upwards, wherever the camera goes.
        engine::ShapeStyle fog;
        fog.size = {kWidth + 40, 22};
        fog.bottom = falls.fog;
        fog.top = {falls.fog.r, falls.fog.g, falls.fog.b, 0};
        Painter(t, material).Shape("Weather Fog", fog, {0, -11});
    }
    return weather;
}

}  // namespace content::backdrop
