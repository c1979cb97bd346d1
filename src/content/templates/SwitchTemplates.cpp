#include "content/templates/SwitchTemplates.h"

#include <memory>

#include "content/templates/TemplateParts.h"
#include "core/CachePool.h"
#include "objects/Ice.h"
#include "objects/IceSwitch.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "sound/SFXPlayer.h"

namespace content {
namespace {

using engine::Color;
using parts::Child;
using parts::Style;

// The second chapter's cave: deep blue, cyan crystal, a warm glint for what has melted.
constexpr Color kIceDeep{0.22f, 0.50f, 0.78f};
constexpr Color kIcePale{0.72f, 0.95f, 1.0f};
constexpr Color kCrystal{0.45f, 0.92f, 1.0f};
constexpr Color kThaw{1.0f, 0.66f, 0.32f};
constexpr Color kStoneBlue{0.14f, 0.18f, 0.30f};
constexpr Color kStoneBlueLit{0.30f, 0.40f, 0.58f};

void AddSound(SFXPlayer& player, const char* key, const char* clip) {
    player.AddToBundle(key, parts::Clip(clip, "that ice sound"));
}

// A short spray of sparks that switches its object off when done; switched on, it plays again.
void Spray(engine::SceneObject& object, Color color, int count, float speed, float radius) {
    auto& system = object.Attach<engine::ParticleSystem>();
    system.main.duration = 0.2f;
    system.main.lifetime = {0.5f, 1.0f};
    system.main.speed = {speed * 0.4f, speed};
    system.main.startSize = {0.06f, 0.16f};
    system.main.startColor = {color, kIcePale};
    system.main.gravityModifier = 0.3f;
    system.main.maxParticles = count;
    system.main.stopAction = engine::ParticleStopAction::Deactivate;
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, count, 1, 0}};
    system.shape.type = engine::EmitterShape::Sphere;
    system.shape.radius = radius;
    system.overLifetime.fadeColor = true;
    system.overLifetime.endColor = {color.r, color.g, color.b, 0};
    system.overLifetime.endSizeFactor = 0.3f;
    object.Attach<engine::ParticleRenderer>().SetGlow(1.0f);
    object.Deactivate();
}

// A block of cave ice: pale at the top, deep blue below, with a rim whose strength the ice
// changes through its own material ("_Alpha", "_Fresnel").
engine::SceneObject& BuildIce(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Ice", parent);
    root.SetTag(std::string(CachePool::tag_ice));
    root.SetLayer(engine::Layers::IndexOf(CachePool::LayerName_Default));
    root.Attach<engine::BoxCollider>().SetSize({1, 1, 1});
    auto& sprite = root.Attach<engine::SpriteRenderer>();
    sprite.SetStyle(Style(engine::ShapeKind::RoundedBox, {1, 1}, kIceDeep, kIcePale, 0.25f, 0.05f, 0.08f));
    sprite.SetOrderInLayer(6);
    // Each block fades on its own.
    auto material = std::make_shared<engine::Material>("Ice");
    root.Attach<engine::SoundSource>();
    auto& sounds = root.Attach<SFXPlayer>();
    AddSound(sounds, "freeze", "ice_freeze");  // sound 0
    AddSound(sounds, "melt", "ice_melt");      // sound 1
    auto& ice = root.Attach<Ice>();
    material->SetFloat(Ice::ShaderProp_Fresnel, ice.startFresnel);
    sprite.SetMaterial(std::move(material));
    auto& melt = Child(root, "Melt Spray", {});
    Spray(melt, kCrystal, 28, 2.5f, 0.5f);
    ice.meltVfx = engine::Ref<engine::SceneObject>(melt);
    return root;
}

// A switch: a crystal shard on a small stone plinth, turning about its upright axis when
// flipped; cyan while it shows frozen, warm while it shows melted.
engine::SceneObject& BuildIceSwitch(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Ice Switch", parent);
    root.SetLayer(engine::Layers::IndexOf("Trigger"));
    auto& box = root.Attach<engine::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetTrigger(true);
    using engine::ShapeKind;
    auto& plinth = Child(root, "Plinth", {0, -0.42f, 0}).Attach<engine::SpriteRenderer>();
    plinth.SetStyle(Style(ShapeKind::RoundedBox, {0.7f, 0.16f}, kStoneBlue, kStoneBlueLit, 0.4f, 0, 0.05f));
    plinth.SetOrderInLayer(7);
    auto& crystal = Child(root, "Crystal", {0, 0.05f, 0}).Attach<engine::SpriteRenderer>();
    crystal.SetStyle(Style(ShapeKind::Capsule, {0.42f, 0.8f}, {0.75f, 0.75f, 0.8f}, Color::White(), 0.6f, 0.3f));
    crystal.SetOrderInLayer(8);
    root.Attach<engine::SoundSource>();
    AddSound(root.Attach<SFXPlayer>(), "switch", "switch");  // sound 0
    auto& sw = root.Attach<IceSwitch>();
    sw.SpriteRenderer = crystal;
    sw.icedColor = kCrystal;
    sw.meltedColor = kThaw;
    crystal.SetColor(kCrystal);
    auto& iced = Child(root, "Freeze Spray", {});
    Spray(iced, kCrystal, 24, 3.0f, 0.3f);
    sw.icedVfx = engine::Ref<engine::SceneObject>(iced);
    auto& melted = Child(root, "Melt Spray", {});
    Spray(melted, kThaw, 24, 3.0f, 0.3f);
    sw.meltVfx = engine::Ref<engine::SceneObject>(melted);
    return root;
}

}  // namespace

void RegisterSwitchTemplates() {
    engine::Assets::RegisterTemplate("Ice", "Ice", BuildIce);
    engine::Assets::RegisterTemplate("Ice Switch", "Ice Switch", BuildIceSwitch);
}

}  // namespace content
