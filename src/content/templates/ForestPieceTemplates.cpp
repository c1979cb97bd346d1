#include "content/templates/ForestPieceTemplates.h"

#include "content/templates/TemplateParts.h"
#include "core/CachePool.h"
#include "objects/ExpandedBlock.h"
#include "objects/OneWayGate.h"
#include "objects/RandomSpriteObject.h"
#include "platform/assets/Assets.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "sound/SFXPlayer.h"

namespace content {
namespace {

using engine::Color;
using engine::ShapeKind;
using parts::Child;
using parts::Shape;
using parts::Style;

// The grey birch forest: white trunks with dark bark marks, grey-green mist and moss.
constexpr Color kBirch{0.93f, 0.94f, 0.90f};
constexpr Color kBirchShade{0.70f, 0.74f, 0.70f};
constexpr Color kBark{0.22f, 0.24f, 0.22f};
constexpr Color kMoss{0.42f, 0.58f, 0.44f};
constexpr Color kMossLit{0.66f, 0.80f, 0.62f};
constexpr Color kMist{0.62f, 0.70f, 0.66f};
constexpr Color kLeaf{0.74f, 0.86f, 0.52f};

// The button's trigger and the ghost are this thin slab at the foot of the block's box.
constexpr float kGhostHeight = 0.2f;

void AddSound(engine::SceneObject& root, const char* key, const char* clip) {
    root.Attach<engine::SoundSource>();
    root.Attach<SFXPlayer>().AddToBundle(key, parts::Clip(clip, "that forest piece"));
}

// A puff of leaves thrown up from the button; it switches its object off when done.
void LeafPuff(engine::SceneObject& object) {
    auto& system = object.Attach<engine::ParticleSystem>();
    system.main.duration = 0.2f;
    system.main.lifetime = {0.5f, 0.9f};
    system.main.speed = {1.0f, 3.0f};
    system.main.startSize = {0.06f, 0.14f};
    system.main.startColor = {kLeaf, kMossLit};
    system.main.gravityModifier = 0.4f;
    system.main.maxParticles = 16;
    system.main.stopAction = engine::ParticleStopAction::Deactivate;
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, 16, 1, 0}};
    system.shape.type = engine::EmitterShape::Sphere;
    system.shape.radius = 0.3f;
    system.overLifetime.fadeColor = true;
    system.overLifetime.endColor = {kLeaf.r, kLeaf.g, kLeaf.b, 0};
    object.Attach<engine::ParticleRenderer>();
    object.Deactivate();
}

// The root is the button: a moss plate at the foot of the box whose trigger slab only the
// heroine meets. The block pivot stands at the box's bottom centre; its body is the ghost slab,
// which a height scale of 1 / kGhostHeight makes the whole box.
engine::SceneObject& BuildExpandingBlock(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Expanding Block", parent);
    root.SetLayer(engine::Layers::IndexOf("Trigger"));
    auto& button = root.Attach<engine::BoxCollider>();
    button.SetSize({1, kGhostHeight, 1});
    button.SetCentre({0, -0.5f + kGhostHeight / 2, 0});
    button.SetTrigger(true);
    AddSound(root, "press", "expanded_block");  // sound 0

    auto& buttonPivot = Child(root, "Button Pivot", {0, -0.5f, 0});
    auto& plate = Shape(buttonPivot, "Button", {0, 0.06f, 0},
                        Style(ShapeKind::RoundedBox, {0.8f, 0.12f}, kMoss, kMossLit, 0.4f, 0.05f, 0.05f), 7);

    auto& blockPivot = Child(root, "Block Pivot", {0, -0.5f, 0});
    auto& body = Child(blockPivot, "Block", {0, kGhostHeight / 2, 0});
    body.SetLayer(engine::Layers::IndexOf(CachePool::LayerName_TransparentFX));
    auto& box = body.Attach<engine::BoxCollider>();
    box.SetSize({1, kGhostHeight, 1});
    box.SetTrigger(true);
    auto& trunk = body.Attach<engine::SpriteRenderer>();
    trunk.SetStyle(Style(ShapeKind::RoundedBox, {1, kGhostHeight}, kBirchShade, kBirch, 0.3f, 0, 0.02f));
    trunk.SetColor({1, 1, 1, 0.9f});
    trunk.SetOrderInLayer(6);

    auto& block = root.Attach<ExpandedBlock>();
    block.normalColor = Color::White();
    block.pressedColor = {0.72f, 1.0f, 0.66f};
    block.buttonPivot = engine::Ref<engine::SceneObject>(buttonPivot);
    block.buttonSprr = plate;
    block.buttonSfx = root.Find<SFXPlayer>();
    block.blockPivot = engine::Ref<engine::SceneObject>(blockPivot);
    block.blockBody = engine::Ref<engine::SceneObject>(body);
    block.maxSize = {1, 1 / kGhostHeight};
    auto& puff = Child(root, "Leaf Puff", {0, -0.4f, 0});
    LeafPuff(puff);
    block.pressVfx = engine::Ref<engine::SceneObject>(puff);
    return root;
}

// The barrier is the whole box. Its trigger reaches a box's width out to the left and stops
// just inside the barrier's right face: coming from the left she is in it before she meets
// the barrier and is past the barrier when she leaves it; from the right the solid face
// stops her before she can touch it.
engine::SceneObject& BuildOneWayGate(engine::Transform* parent) {
    constexpr float kLead = 1.0f;    // how far out to the left the trigger reaches
    constexpr float kInside = 0.05f;  // how far short of the right face it stops
    auto& root = engine::SceneObject::Create("One Way Gate", parent);
    root.SetLayer(engine::Layers::IndexOf("Trigger"));
    auto& volume = root.Attach<engine::BoxCollider>();
    const float left = -0.5f - kLead, right = 0.5f - kInside;
    volume.SetSize({right - left, 1, 1});
    volume.SetCentre({(left + right) / 2, 0, 0});
    volume.SetTrigger(true);
    auto& barrier = Child(root, "Barrier", {});
    barrier.SetLayer(engine::Layers::IndexOf(CachePool::LayerName_Default));
    auto& col = barrier.Attach<engine::BoxCollider>();
    col.SetSize({1, 1, 1});
    auto& sprite = root.Attach<engine::SpriteRenderer>();
    sprite.SetStyle(Style(ShapeKind::RoundedBox, {1, 1}, kMist, kBirch, 0.5f, 0.08f, 0.12f));
    sprite.SetOrderInLayer(6);
    // Bark marks that point the way through.
    Shape(root, "Arrow", {0.08f, 0, 0}, Style(ShapeKind::Wedge, {0.3f, 0.3f}, kBark, kBark), 7)
        .GetTransform()
        .SetLocalEulerAngles({0, 0, -90});
    AddSound(root, "pass", "one_way_gate");  // sound 0
    root.Attach<OneWayGate>().col = col;
    return root;
}

// Undergrowth standing on its placement; each placement picks one of these.
engine::SceneObject& BuildRandomSprite(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Random Sprite", parent);
    auto& shown = Child(root, "Sprite", {0, 0.4f, 0}).Attach<engine::SpriteRenderer>();
    shown.SetOrderInLayer(3);
    auto& pick = root.Attach<RandomSpriteObject>();
    pick.targetSprr = shown;
    pick.sprites = {
        Style(ShapeKind::Capsule, {0.22f, 0.8f}, kBirchShade, kBirch, 0.3f),  // a birch sapling
        Style(ShapeKind::Wedge, {0.9f, 0.7f}, kMoss, kMossLit, 0.2f),         // a fern
        Style(ShapeKind::Circle, {0.5f, 0.5f}, kMoss, kLeaf, 0.3f, 0.05f),    // a moss ball
        Style(ShapeKind::RoundedBox, {0.7f, 0.35f}, kBark, kMist, 0.3f, 0, 0.15f),  // a stone
    };
    shown.SetStyle(pick.sprites.front());
    return root;
}

}  // namespace

void RegisterForestPieceTemplates() {
    engine::Assets::RegisterTemplate("Expanding Block", "Expanding Block", BuildExpandingBlock);
    engine::Assets::RegisterTemplate("One Way Gate", "One Way Gate", BuildOneWayGate);
    engine::Assets::RegisterTemplate("Random Sprite", "Random Sprite", BuildRandomSprite);
}

}  // namespace content
