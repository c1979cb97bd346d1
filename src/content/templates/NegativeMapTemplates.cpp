/*
 * Builds the pieces of an inverted world that is seen through a growing and shrinking mask. Most
 * shapes go through one helper that gives them a shared material, a common drawing order and a
 * rule to show only inside a mask; the mask template supplies that mask along with a backdrop,
 * reverb and music. The entrance is the exception, as its frame and slit have to be seen in the
 * normal level. Pieces she touches share a trigger box, while the block is solid. Builders only
 * assemble and wire components; the key alone gets its touch response here, as a callback.
 */
#include "content/templates/NegativeMapTemplates.h"

#include <memory>
#include <string>

#include "content/templates/TemplateParts.h"
#include "core/CachePool.h"
#include "effects/FloatBob.h"
#include "effects/RotationFix.h"
#include "effects/Visiblity.h"
#include "negative_map/NegativeMapBlock.h"
#include "negative_map/NegativeMapDeadZone.h"
#include "negative_map/NegativeMapEntrance.h"
#include "negative_map/NegativeMapKey.h"
#include "negative_map/NegativeMapMask.h"
#include "negative_map/NegativeMapRotator.h"
#include "platform/assets/Assets.h"
#include "platform/audio/ReverbZone.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VisibilityWatch.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "sound/BGMChanger.h"
#include "sound/SFXPlayer.h"
#include "stage/TriggerEnterActions.h"

namespace content {
namespace {

using engine::Color;
using engine::ShapeKind;
using parts::Child;
using parts::Style;

// The clock tower turned inside out: deep brass-blue stone under bright pale outlines, a cold
// gold for what she takes and a hot cyan-white for what is deadly.
constexpr Color kSky{0.04f, 0.07f, 0.18f};
constexpr Color kSkyHigh{0.09f, 0.14f, 0.30f};
constexpr Color kBrassBlue{0.10f, 0.20f, 0.42f};
constexpr Color kBrassBlueLit{0.22f, 0.40f, 0.70f};
constexpr Color kOutline{0.80f, 0.95f, 1.0f};
constexpr Color kColdGold{0.72f, 0.92f, 1.0f};
constexpr Color kDeadly{0.55f, 1.0f, 0.95f};
constexpr Color kDeadlyDeep{0.05f, 0.35f, 0.40f};
constexpr Color kSlit{1.0f, 0.98f, 0.90f};

// The order every inverted piece draws at: above the normal level's pieces, below the heroine.
constexpr int kInvertedOrder = 9;

// One material for the whole inverted world, so inside the mask it draws as one batch.
const std::shared_ptr<engine::Material>& InvertedMaterial() {
    // Made on first use and then kept for the rest of the run. Since the pieces share it, a
    // property set on this material shows on all of them at once.
    static const auto material = std::make_shared<engine::Material>("Negative Map");
    return material;
}

// Material, order and masking belong together: without the masking a piece would show over the
// normal level. Shapes drawn this way all have order 9, so that number cannot put one above
// another; the mask's backdrop relies on its depth instead.
engine::SpriteRenderer& Inverted(engine::SceneObject& object, const engine::ShapeStyle& style) {
    auto& sprite = object.Attach<engine::SpriteRenderer>();
    sprite.SetStyle(style);
    sprite.SetMaterial(InvertedMaterial());
    sprite.SetOrderInLayer(kInvertedOrder);
    sprite.SetMasking(engine::MaskInteraction::VisibleInsideMask);
    return sprite;
}

engine::SpriteRenderer& InvertedShape(engine::SceneObject& parent, std::string name, engine::Vector3 at,
                                      const engine::ShapeStyle& style) {
    return Inverted(Child(parent, std::move(name), at), style);
}

// For pieces she passes through and sets off. The box is 1 × 1 × 1 on the root, so it follows the
// placement's scale whatever shape is drawn.
void TriggerBox(engine::SceneObject& root) {
    root.SetLayer(engine::Layers::IndexOf("Trigger"));
    auto& box = root.Attach<engine::BoxCollider>();
    box.SetSize({1, 1, 1});
    box.SetTrigger(true);
}

// Each call gives the object its own source and a player with a single clip, which is why callers
// can rely on index 0. Use it once per object.
SFXPlayer& Sounds(engine::SceneObject& object, const char* key, const char* clip) {
    object.Attach<engine::SoundSource>();
    auto& player = object.Attach<SFXPlayer>();
    player.AddToBundle(key, parts::Clip(clip, "that inverted-world piece"));
    return player;
}

engine::SceneObject& BuildMask(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Negative Map Mask", parent);
    // Mask, face and sky are all unit boxes under the same root, so scaling the root keeps the
    // three matched in size.
    const engine::ShapeStyle unit = Style(ShapeKind::RoundedBox, {1, 1}, kSky, kSky);
    root.Attach<engine::SpriteMask>().SetStyle(unit);
    // The face: a pale sheen over the inverted world while the mask grows or shrinks.
    Inverted(root, Style(ShapeKind::RoundedBox, {1, 1}, {kOutline.r, kOutline.g, kOutline.b, 0.12f},
                         {kOutline.r, kOutline.g, kOutline.b, 0.22f}));
    // Behind every inverted piece, so the normal level cannot show through inside the mask.
    auto& sky = Child(root, "Inverted Sky", {0, 0, 5});
    Inverted(sky, Style(ShapeKind::RoundedBox, {1, 1}, kSky, kSkyHigh));

    auto& reverb = root.Attach<engine::ReverbZone>();
    reverb.SetPreset(engine::ReverbPreset::Hangar);
    // With a minimum distance of 100000 units, how far she is from the mask's centre has no
    // practical effect on the reverb.
    reverb.SetMinDistance(100000);
    reverb.SetMaxDistance(200000);
    auto& music = root.Attach<BGMChanger>();
    // Manual, so the music does not change just because the mask exists; the changer is handed to
    // NegativeMapMask below.
    music.changeTiming = ChangeTiming::Manual;
    music.bgm = sound::AudioReference("music_inverted_loop");

    auto& mask = root.Attach<NegativeMapMask>();
    mask.reverbZone = reverb;
    mask.bgmChanger = music;
    mask.backdrop = engine::Ref<engine::SceneObject>(sky);
    return root;
}

engine::SceneObject& BuildBlock(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Negative Map Block", parent);
    root.SetTag(std::string(CachePool::tag_metal));  // clock-tower brass underfoot
    root.SetLayer(engine::Layers::IndexOf(CachePool::LayerName_Default));
    // Masking affects drawing alone. As built here, the collider is a full solid box, whether or
    // not the mask covers the block.
    root.Attach<engine::BoxCollider>().SetSize({1, 1, 1});
    Inverted(root, Style(ShapeKind::RoundedBox, {1, 1}, kBrassBlue, kBrassBlueLit, 0.55f, 0.08f, 0.06f));
    root.Attach<NegativeMapBlock>();
    return root;
}

engine::SceneObject& BuildDeadZone(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Negative Map Dead Zone", parent);
    // A trigger and not a solid box, so she can enter the zone; what follows is up to
    // NegativeMapDeadZone.
    TriggerBox(root);
    Inverted(root, Style(ShapeKind::RoundedBox, {1, 1}, kDeadlyDeep, kDeadly, 0.6f, 0.35f, 0.08f));
    root.Attach<NegativeMapDeadZone>();
    return root;
}

engine::SceneObject& BuildKey(engine::Transform* parent) {
    auto& root = engine::SceneObject::Create("Negative Map Key", parent);
    TriggerBox(root);
    auto& key = root.Attach<NegativeMapKey>();
    // The bob and the rotation fix are attached to this child, not to the root that carries the
    // trigger box and the key itself.
    auto& visual = Child(root, "Visual", {});
    visual.Attach<FloatBob>();
    visual.Attach<RotationFix>();  // it reads as a key while the inverted world turns
    InvertedShape(visual, "Halo", {}, Style(ShapeKind::Circle, {0.8f, 0.8f}, {0.5f, 0.8f, 1, 0.2f},
                                            {0.7f, 0.9f, 1, 0.3f}, 0, 0.45f));
    InvertedShape(visual, "Bow", {0, 0.16f, 0}, Style(ShapeKind::Circle, {0.36f, 0.36f}, kColdGold, kOutline, 0.6f, 0.2f));
    InvertedShape(visual, "Bow Hole", {0, 0.16f, 0}, Style(ShapeKind::Circle, {0.13f, 0.13f}, kSky, kSky));
    InvertedShape(visual, "Shaft", {0, -0.12f, 0},
                  Style(ShapeKind::RoundedBox, {0.11f, 0.42f}, kColdGold, kOutline, 0.5f, 0.15f, 0.04f));
    InvertedShape(visual, "Tooth", {0.09f, -0.27f, 0},
                  Style(ShapeKind::RoundedBox, {0.16f, 0.08f}, kColdGold, kOutline, 0.5f, 0.1f, 0.03f));
    root.Attach<engine::VisibilityWatch>();
    root.Attach<Visiblity>().key = key;

    // The sound has its own object so that it can be parted from the key, which is switched off in
    // the same moment as the sound starts.
    auto& soundObject = Child(root, "Pickup Sound", {});
    engine::Ref<SFXPlayer> pickup(Sounds(soundObject, "pickup", "key_pickup"));
    auto& touch = root.Attach<stage::TriggerEnterActions>();
    // The key is captured by reference, as it sits on the same object as this callback's owner.
    // The player is held through a Ref and checked, because its object may leave the key and have
    // a different lifetime.
    touch.onEnter.Add([&key, pickup] {
        // A key counts once: a second touch ends here, before any sound is played.
        if (key.IsUsed()) return;
        key.Use();
        if (SFXPlayer* player = pickup.Get()) {
            engine::Transform& sound = player->GetTransform();
            // Deactivating the key would also silence its children, so the sound first moves up to
            // the key's parent, keeping its place in the world. The check skips the move when it
            // has already left the key.
            if (sound.Parent() == &key.GetTransform()) sound.SetParent(key.GetTransform().Parent(), true);
            player->PlayByIndex(0);
        }
        // Has to come last, after the sound has been moved out and started.
        key.Object().Deactivate();
    });
    return root;
}

// A brass ring around an arrow that points the way the world will turn.
engine::SceneObject& BuildRotator(engine::Transform* parent, const char* address,
                                  NegativeMapRotator::Direction direction) {
    auto& root = engine::SceneObject::Create(address, parent);
    TriggerBox(root);
    Sounds(root, "rotation", "map_rotation");  // sound 0
    InvertedShape(root, "Ring", {}, Style(ShapeKind::Circle, {1.0f, 1.0f}, kBrassBlue, kOutline, 0.7f, 0.2f));
    InvertedShape(root, "Hub", {}, Style(ShapeKind::Circle, {0.3f, 0.3f}, kColdGold, kOutline, 0.4f, 0.4f));
    // Right90 puts the hand at (0.2, 0.2); the other directions, both half turns included, put it
    // at (-0.2, 0.2).
    const float sense = direction == NegativeMapRotator::Direction::Right90 ? 1.0f : -1.0f;
    InvertedShape(root, "Hand", {0.2f * sense, 0.2f, 0},
                  Style(ShapeKind::RoundedBox, {0.34f, 0.1f}, kOutline, kOutline, 0, 0.3f, 0.04f));
    // A half turn gets a second hand straight across the centre, at (0.2, -0.2), which sets it
    // apart from the quarter turns.
    if (direction == NegativeMapRotator::Direction::Left180 || direction == NegativeMapRotator::Direction::Right180) {
        InvertedShape(root, "Second Hand", {-0.2f * sense, -0.2f, 0},
                      Style(ShapeKind::RoundedBox, {0.34f, 0.1f}, kOutline, kOutline, 0, 0.3f, 0.04f));
    }
    // The hands above were placed from the same value at build time, so changing the direction
    // later would not redraw them.
    root.Attach<NegativeMapRotator>().direction = direction;
    return root;
}

// A bright vertical slit in a dark frame: the line the mask grows from. The exit is the same
// slit drawn in the inverted world.
engine::SceneObject& BuildEntrance(engine::Transform* parent, const char* address, bool isExit) {
    auto& root = engine::SceneObject::Create(address, parent);
    TriggerBox(root);
    // The one difference in looks between the two: the exit's shapes are masked and stay hidden
    // until the mask covers them, while the entrance's are ordinary shapes at the same order,
    // visible without a mask.
    auto shape = [&](const char* name, const engine::ShapeStyle& style) -> engine::SpriteRenderer& {
        if (isExit) return InvertedShape(root, name, {}, style);
        return parts::Shape(root, name, {}, style, kInvertedOrder);
    };
    // The frame leaves 0.25 on each side of the slit and 0.1 above and below. The trigger box
    // stays 1 × 1, wider than the frame but a little shorter.
    shape("Frame", Style(ShapeKind::RoundedBox, {0.6f, 1.2f}, kSky, kBrassBlue, 0.6f, 0.1f, 0.25f));
    shape("Slit", Style(ShapeKind::RoundedBox, {0.1f, 1.0f}, kSlit, kOutline, 0, 0.8f, 0.05f));
    Sounds(Child(root, "Sound", {}), "open", "portal");

    auto& sparks = Child(root, "Activation Sparks", {});
    auto& system = sparks.Attach<engine::ParticleSystem>();
    system.main.duration = 0.2f;
    system.main.lifetime = {0.5f, 1.0f};
    system.main.speed = {0.8f, 3.0f};
    system.main.startSize = {0.05f, 0.14f};
    system.main.startColor = {kOutline, kSlit};
    // Matches the single burst of 30 below; a lower limit would cut the burst short.
    system.main.maxParticles = 30;
    // When the effect has finished, its object goes back to sleep, so activating it again can
    // replay the burst.
    system.main.stopAction = engine::ParticleStopAction::Deactivate;
    // No steady stream: all the sparks come from the one burst at the start.
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, 30, 1, 0}};
    system.shape.type = engine::EmitterShape::Sphere;
    system.shape.radius = 0.3f;
    system.overLifetime.fadeColor = true;
    // The end colour keeps the outline's red, green and blue with zero alpha, so sparks fade out
    // instead of darkening.
    system.overLifetime.endColor = {kOutline.r, kOutline.g, kOutline.b, 0};
    sparks.Attach<engine::ParticleRenderer>().SetGlow(1.2f);
    // Put to sleep at once, or the burst would go off when the piece is built. The entrance gets
    // the object as its activation effect.
    sparks.Deactivate();

    auto& entrance = root.Attach<NegativeMapEntrance>();
    entrance.isExit = isExit;
    entrance.activationVfx = engine::Ref<engine::SceneObject>(sparks);
    return root;
}

}  // namespace

void RegisterNegativeMapTemplates() {
    using Direction = NegativeMapRotator::Direction;
    // Registers the address as the name too. Builders that need more than a parent are wrapped in
    // small lambdas that fill in the rest, and each repeats its address so that the object's name
    // matches the template.
    auto add = [](const char* address, engine::Assets::TemplateBuilder builder) {
        engine::Assets::RegisterTemplate(address, address, std::move(builder));
    };
    add("Negative Map Mask", BuildMask);
    add("Negative Map Entrance", [](engine::Transform* p) -> engine::SceneObject& {
        return BuildEntrance(p, "Negative Map Entrance", false);
    });
    add("Negative Map Exit", [](engine::Transform* p) -> engine::SceneObject& {
        return BuildEntrance(p, "Negative Map Exit", true);
    });
    add("Negative Map Block", BuildBlock);
    add("Negative Map Dead Zone", BuildDeadZone);
    add("Negative Map Key", BuildKey);
    add("Negative Map Rotator Left 90", [](engine::Transform* p) -> engine::SceneObject& {
        return BuildRotator(p, "Negative Map Rotator Left 90", Direction::Left90);
    });
    add("Negative Map Rotator Right 90", [](engine::Transform* p) -> engine::SceneObject& {
        return BuildRotator(p, "Negative Map Rotator Right 90", Direction::Right90);
    });
    // The half turn has a single template, which uses Left180; the drawing would be the same for
    // Right180.
    add("Negative Map Rotator 180", [](engine::Transform* p) -> engine::SceneObject& {
        return BuildRotator(p, "Negative Map Rotator 180", Direction::Left180);
    });
}

}  // namespace content
