#include "content/templates/StageObjectTemplates.h"

#include <memory>
#include <string>

#include "particles/ParticleVfx.h"
#include "sound/SFXPlayer.h"
#include "content/templates/TemplateParts.h"
#include "effects/EmissionPulse.h"
#include "effects/FloatBob.h"
#include "effects/MaterialEmissionController.h"
#include "effects/RotationFix.h"
#include "effects/SpikeEdge.h"
#include "effects/Visiblity.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VisibilityWatch.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "stage/ClearZone.h"
#include "stage/ClearZoneKey.h"
#include "stage/DeadZone.h"
#include "stage/KeySeekerHideZone.h"
#include "stage/SavePointTree.h"
#include "stage/TriggerEnterActions.h"

namespace content {
namespace {

using parts::Child;
using parts::Shape;
using parts::Style;

using engine::Color;

// The first chapter's dusk: amber stone, warm gold light, green-gold fireflies, and one hot
// magenta-red for everything deadly.
constexpr Color kStoneDark{0.36f, 0.24f, 0.15f};
constexpr Color kStoneLit{0.86f, 0.62f, 0.36f};
constexpr Color kGold{1.0f, 0.78f, 0.28f};
constexpr Color kGoldPale{1.0f, 0.95f, 0.66f};
constexpr Color kFirefly{0.80f, 1.0f, 0.45f};
constexpr Color kIron{0.16f, 0.14f, 0.15f};
constexpr Color kIronLit{0.34f, 0.31f, 0.30f};
constexpr Color kDeadly{1.0f, 0.12f, 0.42f};
constexpr Color kDeadlyDeep{0.50f, 0.02f, 0.18f};

// Null when the generated clip is absent (a build without sounds): that sound stays silent.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return parts::Clip(name, "that level object"); }


// A trigger volume on the root, reached by the character alone (see the collision layers).
void TriggerBox(engine::SceneObject& root, engine::Vector3 centre, engine::Vector3 size) {
    root.SetLayer(engine::Layers::IndexOf("Trigger"));
    auto& box = root.Attach<engine::BoxCollider>();
    box.SetCentre(centre);
    box.SetSize(size);
    box.SetTrigger(true);
}

SFXPlayer& Sounds(engine::SceneObject& object, const char* key, const char* clip) {
    object.Attach<engine::SoundSource>();
    auto& player = object.Attach<SFXPlayer>();
    player.AddToBundle(key, Clip(clip));
    return player;
}

// A burst of glowing sparks that deactivates its object when done; shown again, it plays again.
engine::ParticleSystem& Burst(engine::SceneObject& object, Color color, int count, float speed, float radius) {
    auto& system = object.Attach<engine::ParticleSystem>();
    system.main.duration = 0.2f;
    system.main.lifetime = {0.6f, 1.1f};
    system.main.speed = {speed * 0.4f, speed};
    system.main.startSize = {0.08f, 0.2f};
    system.main.startColor = {color, kGoldPale};
    system.main.gravityModifier = -0.05f;
    system.main.maxParticles = count;
    system.main.stopAction = engine::ParticleStopAction::Deactivate;
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, count, 1, 0}};
    system.shape.type = engine::EmitterShape::Sphere;
    system.shape.radius = radius;
    system.overLifetime.fadeColor = true;
    system.overLifetime.endColor = {color.r, color.g, color.b, 0};
    system.overLifetime.endSizeFactor = 0.3f;
    object.Attach<engine::ParticleRenderer>().SetGlow(1.2f);
    return system;
}

// A key, centred on its placement: a small golden key in a soft halo, bobbing. Touching it
// takes it and hides it; a restart shows it again unless a checkpoint kept it taken.
engine::SceneObject& BuildKey(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Key", parent);
    TriggerBox(root, {}, {1.0f, 1.0f, 1.0f});
    auto& key = root.Attach<stage::ClearZoneKey>();

    auto& visual = Child(root, "Visual", {});
    visual.Attach<FloatBob>();
    visual.Attach<RotationFix>();  // it reads as a key while the level turns
    using engine::ShapeKind;
    const Color haloLow{1, 0.8f, 0.3f, 0.22f};
    const Color haloHigh{1, 0.9f, 0.5f, 0.3f};
    Shape(visual, "Halo", {}, Style(ShapeKind::Circle, {0.8f, 0.8f}, haloLow, haloHigh, 0, 0.45f), 20);
    Shape(visual, "Bow", {0, 0.16f, 0}, Style(ShapeKind::Circle, {0.36f, 0.36f}, kGold, kGoldPale, 0.6f, 0.2f), 21);
    Shape(visual, "Bow Hole", {0, 0.16f, 0}, Style(ShapeKind::Circle, {0.13f, 0.13f}, kStoneDark, kStoneDark), 22);
    Shape(visual, "Shaft", {0, -0.12f, 0},
          Style(ShapeKind::RoundedBox, {0.11f, 0.42f}, kGold, kGoldPale, 0.5f, 0.15f, 0.04f), 21);
    Shape(visual, "Tooth", {0.09f, -0.27f, 0},
          Style(ShapeKind::RoundedBox, {0.16f, 0.08f}, kGold, kGoldPale, 0.5f, 0.1f, 0.03f), 21);
    // Tells the key whether any of it, halo and glow included, is on screen, for the key seeker.
    root.Attach<engine::VisibilityWatch>();
    root.Attach<Visiblity>().key = key;

    // The pickup chime must outlast the key, which hides at once: its source leaves the key at
    // the first touch (it is plain stereo, so where it stays does not matter).
    auto& soundObject = Child(root, "Pickup Sound", {});
    engine::Ref<SFXPlayer> pickup(Sounds(soundObject, "pickup", "key_pickup"));
    auto& touch = root.Attach<stage::TriggerEnterActions>();
    touch.onEnter.Add([&key, pickup] {
        if (key.IsUsed()) return;
        key.Use();
        if (SFXPlayer* player = pickup.Get()) {
            engine::Transform& sound = player->GetTransform();
            if (sound.Parent() == &key.GetTransform()) sound.SetParent(key.GetTransform().Parent(), true);
            player->PlayByIndex(0);
        }
        key.Object().Deactivate();
    });
    return root;
}

// The exit, standing on its placement: a stone arch 2 wide and 3.2 high around a warm light,
// barred by a plain iron grating while keys are out. The grating drops away with a burst of
// sparks when the last key is taken.
engine::SceneObject& BuildExit(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Exit", parent);
    TriggerBox(root, {0, 1.2f, 0}, {1.2f, 2.4f, 1.0f});
    Sounds(root, "clear", "stage_clear");  // sound 0: the level is cleared
    auto& exit = root.Attach<stage::ClearZone>();

    using engine::ShapeKind;
    Shape(root, "Arch Top", {0, 2.2f, 0}, Style(ShapeKind::Circle, {2.0f, 2.0f}, kStoneDark, kStoneLit, 0.4f), 1);
    for (float x : {-0.82f, 0.82f}) {
        Shape(root, "Pillar", {x, 1.15f, 0},
              Style(ShapeKind::RoundedBox, {0.36f, 2.3f}, kStoneDark, kStoneLit, 0.4f, 0, 0.06f), 2);
    }
    const Color lightLow{1.0f, 0.92f, 0.70f};
    const Color lightHigh{1.0f, 0.70f, 0.30f};
    Shape(root, "Light Top", {0, 2.2f, 0}, Style(ShapeKind::Circle, {1.28f, 1.28f}, lightHigh, lightHigh, 0, 0.3f), 3);
    Shape(root, "Light", {0, 1.1f, 0}, Style(ShapeKind::RoundedBox, {1.28f, 2.2f}, lightLow, lightHigh, 0, 0.3f), 3);

    auto& gratingObject = Child(root, "Grating", {});
    const auto iron = [](engine::Vector2 size) {
        return Style(ShapeKind::RoundedBox, size, kIron, kIronLit, 0, 0, 0.04f);
    };
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f}) Shape(gratingObject, "Bar", {x, 1.4f, 0}, iron({0.1f, 2.75f}), 4);
    for (float y : {0.55f, 1.75f}) Shape(gratingObject, "Rail", {0, y, 0}, iron({1.3f, 0.1f}), 4);
    exit.grating = engine::Ref<engine::SceneObject>(gratingObject);

    auto& openingObject = Child(root, "Opening Burst", {0, 1.4f, 0});
    Burst(openingObject, kGold, 36, 3.5f, 0.8f);
    openingObject.Deactivate();
    auto& openingSoundObject = Child(root, "Opening Sound", {});
    engine::Ref<SFXPlayer> openingSound(Sounds(openingSoundObject, "open", "exit_open"));
    engine::Ref<engine::SceneObject> opening(openingObject);
    exit.onAllKeyObtained.Add([&exit, opening, openingSound] {
        exit.CheckLockState();
        if (exit.IsLocked()) return;
        if (engine::SceneObject* burst = opening.Get()) burst->Activate();
        if (SFXPlayer* player = openingSound.Get()) player->PlayByIndex(0);
    });
    return root;
}

// A checkpoint, standing on its placement: a small dark tree 1.5 wide and 3 high that lights
// up gold-green, with a pin light on top and fireflies around it, once she touches it.
engine::SceneObject& BuildCheckpoint(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Checkpoint", parent);
    TriggerBox(root, {0, 1.5f, 0}, {1.5f, 3.0f, 1.0f});
    auto& chime = Sounds(root, "chime", "checkpoint");
    auto& tree = root.Attach<stage::SavePointTree>();

    using engine::ShapeKind;
    Shape(root, "Trunk", {0, 0.8f, 0},
          Style(ShapeKind::RoundedBox, {0.3f, 1.6f}, {0.22f, 0.14f, 0.08f}, {0.40f, 0.27f, 0.15f}, 0.3f, 0, 0.1f), 1);
    // Dark at rest; the emission of 5 multiplies it six times into a bright gold-green.
    const Color leavesLow{0.10f, 0.13f, 0.05f};
    const Color leavesHigh{0.16f, 0.17f, 0.07f};
    const auto leaves = Style(ShapeKind::Circle, {1.5f, 1.5f}, leavesLow, leavesHigh, 0.45f, 0.25f);
    auto& canopy = Shape(root, "Canopy", {0, 2.25f, 0}, leaves, 2);
    tree.mec = engine::Ref<MaterialEmissionController>(canopy.Object().Attach<MaterialEmissionController>());

    const auto pin = Style(ShapeKind::Circle, {0.3f, 0.3f}, kGoldPale, kGoldPale, 0.5f, 0.7f);
    tree.pinLight = engine::Ref<engine::SpriteRenderer>(Shape(root, "Pin Light", {0, 3.0f, 0}, pin, 3));

    auto& firefliesObject = Child(root, "Fireflies", {0, 2.0f, 0});
    auto& fireflies = firefliesObject.Attach<engine::ParticleSystem>();
    fireflies.main.looping = true;
    fireflies.main.duration = 2;
    fireflies.main.lifetime = {1.8f, 3.0f};
    fireflies.main.speed = {0.15f, 0.45f};
    fireflies.main.startSize = {0.07f, 0.14f};
    fireflies.main.startColor = {kFirefly, kGold};
    fireflies.main.gravityModifier = -0.01f;
    fireflies.main.maxParticles = 24;
    fireflies.emission.rateOverTime = {6};
    fireflies.shape.type = engine::EmitterShape::Sphere;
    fireflies.shape.radius = 0.9f;
    fireflies.overLifetime.fadeColor = true;
    fireflies.overLifetime.endColor = {kFirefly.r, kFirefly.g, kFirefly.b, 0};
    fireflies.overLifetime.fadeIn = 0.25f;  // they kindle rather than pop into the air
    firefliesObject.Attach<engine::ParticleRenderer>().SetGlow(1.5f);
    tree.idleParticle = engine::Ref<engine::ParticleSystem>(fireflies);

    auto& activationObject = Child(root, "Activation Burst", {0, 1.9f, 0});
    Burst(activationObject, kFirefly, 40, 3.0f, 0.6f);
    auto& activation = activationObject.Attach<InGame::ParticleVfx>();
    engine::Ref<SFXPlayer> chimeRef(chime);
    activation.wakeUpEvent.Add([chimeRef] {
        if (SFXPlayer* player = chimeRef.Get()) player->PlayByIndex(0);
    });
    tree.activationParticle = engine::Ref<InGame::ParticleVfx>(activation);

    // She comes back standing at the foot of the tree.
    tree.revivePoint = engine::Ref<engine::SceneObject>(Child(root, "Revive Point", {}));
    return root;
}

// A death zone: a 1 × 1 box centred on its placement and scaled by it, one hot magenta-red
// with spikes along its top, pulsing slowly. Every zone shares one material, so they pulse
// together and draw as one batch.
engine::SceneObject& BuildDeadZone(engine::Transform* parent) {
    static const auto material = std::make_shared<engine::Material>("Dead Zone");
    auto& root = engine::SceneObject::Create("Dead Zone", parent);
    TriggerBox(root, {}, {1, 1, 1});
    root.Attach<stage::DeadZone>();
    auto& body = root.Attach<engine::SpriteRenderer>();
    body.SetStyle(Style(engine::ShapeKind::RoundedBox, {1, 1}, kDeadlyDeep, kDeadly, 0.5f, 0.2f, 0.08f));
    body.SetMaterial(material);
    body.SetOrderInLayer(5);
    auto& spikes = root.Attach<engine::LineRenderer>();
    spikes.SetWidth(0.09f);
    spikes.SetColors(kDeadly, kDeadly);
    spikes.SetGlow(0.25f);
    spikes.SetMaterial(material);
    spikes.SetOrderInLayer(5);
    root.Attach<SpikeEdge>();
    root.Attach<EmissionPulse>();
    return root;
}

// A key seeker hide zone: an unseen trigger box, 1 × 1 until its options size it, centred on its
// placement; while she is inside, the key seeker's mark stays hidden.
engine::SceneObject& BuildKeySeekerHideZone(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Key Seeker Hide Zone", parent);
    TriggerBox(root, {}, {1, 1, 1});
    root.Attach<stage::KeySeekerHideZone>();
    return root;
}

}  // namespace

void RegisterStageObjectTemplates() {
    engine::Assets::RegisterTemplate("Key", "Key", BuildKey);
    engine::Assets::RegisterTemplate("Exit", "Exit", BuildExit);
    engine::Assets::RegisterTemplate("Checkpoint", "Checkpoint", BuildCheckpoint);
    engine::Assets::RegisterTemplate("Dead Zone", "Dead Zone", BuildDeadZone);
    engine::Assets::RegisterTemplate("Key Seeker Hide Zone", "Key Seeker Hide Zone", BuildKeySeekerHideZone);
}

}  // namespace content
